#include "pellard/matrix.h"

#include "pellard/exception.h"

namespace pellard {

namespace {
[[noreturn]] void BadArgument() {
  throw CWinException(PELLARD_HERE, L"matrix", 87);
}
}  // namespace

matrix::matrix(std::size_t rows, std::size_t cols, double init)
    : m_rows(rows && cols ? rows : 0), m_cols(rows && cols ? cols : 0), m_data(m_rows * m_cols, init) {}

std::size_t matrix::Index(std::size_t row, std::size_t col) const {
  if (row < 1 || row > m_rows || col < 1 || col > m_cols) BadArgument();
  return (row - 1) * m_cols + (col - 1);
}

double& matrix::operator()(std::size_t row, std::size_t col) {
  return m_data[Index(row, col)];
}
double matrix::operator()(std::size_t row, std::size_t col) const {
  return m_data[Index(row, col)];
}

matrix matrix::operator+(const matrix& other) const {
  if (m_rows != other.m_rows || m_cols != other.m_cols) BadArgument();
  matrix r = *this;
  for (std::size_t i = 0; i < m_data.size(); ++i) r.m_data[i] += other.m_data[i];
  return r;
}

matrix matrix::operator-(const matrix& other) const {
  if (m_rows != other.m_rows || m_cols != other.m_cols) BadArgument();
  matrix r = *this;
  for (std::size_t i = 0; i < m_data.size(); ++i) r.m_data[i] -= other.m_data[i];
  return r;
}

matrix matrix::operator*(const matrix& other) const {
  if (m_cols != other.m_rows) BadArgument();
  matrix r(m_rows, other.m_cols);
  for (std::size_t i = 0; i < m_rows; ++i)
    for (std::size_t k = 0; k < m_cols; ++k) {
      const double a = m_data[i * m_cols + k];
      for (std::size_t j = 0; j < other.m_cols; ++j)
        r.m_data[i * r.m_cols + j] += a * other.m_data[k * other.m_cols + j];
    }
  return r;
}

matrix matrix::operator*(double k) const {
  matrix r = *this;
  for (double& v : r.m_data) v *= k;
  return r;
}

}  // namespace pellard

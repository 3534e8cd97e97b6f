// A small dense matrix of doubles with 1-based element access, for the coordinate rotations of
// almanac and position code (3x3 by 3x1 products and the like).
//
// Thread safety: a matrix is a value; concurrent reads are safe, writes need outside locking.
#pragma once

#include <cstddef>
#include <numbers>
#include <vector>

namespace pellard {

class matrix {
 public:
  // rows x cols elements, each init. A dimension of 0 gives an empty matrix.
  matrix(std::size_t rows, std::size_t cols, double init = 0.0);

  std::size_t rows() const { return m_rows; }
  std::size_t cols() const { return m_cols; }

  // Element (row, col), both counted from 1. Outside the bounds raises CWinException 87.
  double& operator()(std::size_t row, std::size_t col);
  double operator()(std::size_t row, std::size_t col) const;

  // Element-wise sum and difference (equal shapes), matrix product (left cols == right rows) and
  // product with a number. A shape mismatch raises CWinException 87.
  matrix operator+(const matrix& other) const;
  matrix operator-(const matrix& other) const;
  matrix operator*(const matrix& other) const;
  matrix operator*(double k) const;
  friend matrix operator*(double k, const matrix& m) { return m * k; }

  bool operator==(const matrix& other) const = default;

 private:
  std::size_t Index(std::size_t row, std::size_t col) const;

  std::size_t m_rows;
  std::size_t m_cols;
  std::vector<double> m_data;  // row-major
};

constexpr double Deg2Rad(double degrees) {
  return degrees * (std::numbers::pi / 180.0);
}
constexpr double Rad2Deg(double radians) {
  return radians * (180.0 / std::numbers::pi);
}

}  // namespace pellard

// Exceptions carried across threads keep their dynamic type and data; reports go to the hook;
// codes come from one table.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <functional>
#include <new>
#include <typeinfo>

#include "pellard/exception.h"
#include "pellard/thread.h"

namespace {

using namespace pellard;

// Checks that exceptions keep their type and data when stored on one thread and rethrown on
// another, that ReportError reaches the installed hook, and that errno values and codes turn into
// the right codes and texts. Each Kind pairs a function that raises an exception with one that
// checks what arrives; the first test raises in a worker, stores the clone, joins and rethrows.
// The reporter hook is shared by all callers, so the test that replaces it puts back nullptr at
// its end.
struct Kind {
  const char* name;
  std::function<void()> raise;
  std::function<void(const CStdException&)> check;
};

// The checks compare typeid through a base reference, which gives the dynamic type, so a clone cut
// down to CStdException would be noticed.
std::vector<Kind> Kinds() {
  return {
      {"CStdException", [] { THROW_STD(L"Common", L"plain failure"); },
       [](const CStdException& e) {
         EXPECT_EQ(typeid(e), typeid(CStdException));
         EXPECT_EQ(e.GetMessage(), L"plain failure");
       }},
      {"CWinException",
       [] { throw CWinException(PELLARD_HERE, L"ZqvReceiver", 1460, L"WaitForMultipleObjects"); },
       [](const CStdException& e) {
         // ASSERT and not EXPECT, because the static_cast below is valid only if the type is
         // right.
         ASSERT_EQ(typeid(e), typeid(CWinException));
         EXPECT_EQ(static_cast<const CWinException&>(e).GetErrorCode(), 1460u);
         EXPECT_EQ(e.GetCodeText(), L"1460");
         EXPECT_EQ(e.GetCategory(), L"ZqvReceiver");
       }},
      {"CCommException",
       [] { THROW_COMM(L"ZqvReceiverMate", L"set,/par/pos/elm,10", L"ER{wrong 1st parameter}"); },
       [](const CStdException& e) {
         ASSERT_EQ(typeid(e), typeid(CCommException));
         const auto& c = static_cast<const CCommException&>(e);
         EXPECT_EQ(c.GetCommand(), L"set,/par/pos/elm,10");
         EXPECT_EQ(c.GetReply(), L"ER{wrong 1st parameter}");
         // No device is named where this is raised, so Receiver is the default.
         EXPECT_EQ(c.GetDevice(), L"Receiver");
       }},
      {"ComError", [] { throw ComError(PELLARD_HERE, E_INVALIDARG, L"VariantCompare"); },
       [](const CStdException& e) {
         ASSERT_EQ(typeid(e), typeid(ComError));
         EXPECT_EQ(static_cast<const ComError&>(e).Error(), E_INVALIDARG);
         // A ComError gives its code in hexadecimal, where the CWinException above gives 1460 in
         // decimal.
         EXPECT_EQ(e.GetCodeText(), L"0x80070057");
       }},
      {"std::bad_alloc", [] { throw std::bad_alloc(); },
       [](const CStdException& e) {
         ASSERT_EQ(typeid(e), typeid(CWinException)) << "a foreign exception is wrapped, not swallowed";
         EXPECT_EQ(static_cast<const CWinException&>(e).GetErrorCode(), 1359u);
       }},
  };
}

TEST(Exceptions, AWorkersCloneIsRethrownWithTheSameKindAndData) {
  for (const Kind& kind : Kinds()) {
    SCOPED_TRACE(kind.name);
    ExceptionPtr stored;
    CThread worker;
    worker.Start([&]() -> std::uint32_t {
      try {
        kind.raise();
      } catch (...) {
        // Has to run inside the catch block, while the exception is still the current one. The
        // result lives outside the lambda, so it outlasts the worker.
        stored = CaptureCurrentException("Worker");
      }
      return 0;
    });
    // The worker writes stored without a lock; only after the join may this thread read it.
    worker.Join();
    ASSERT_TRUE(stored);
    const int line = stored->GetLine();
    try {
      stored->Throw();
    } catch (const CStdException& e) {
      kind.check(e);
      EXPECT_EQ(e.GetLine(), line);
      EXPECT_STREQ(e.what(), stored->what());
    }
  }
}

TEST(Exceptions, ReportErrorGoesToTheHookWithSourceAndLine) {
  struct Seen {
    const CStdException* e = nullptr;
    void* owner = nullptr;
    unsigned style = 0;
    ustring source;
    int line = -1;
  } seen;
  SetErrorReporter(
      [&](const CStdException& e, void* owner, unsigned style, std::wstring_view source, int line) {
        seen = {&e, owner, style, ustring(source), line};
        return 4;  // IDRETRY
      });
  const CWinException e(PELLARD_HERE, L"Test", 87);
  int owner = 0;
  EXPECT_EQ(e.ReportError(&owner, 0x12, L"ConnectDlg", 107), 4) << "the button pressed comes back";
  // The same address, so the hook sees the reported object itself and not a copy.
  EXPECT_EQ(seen.e, &e);
  EXPECT_EQ(seen.owner, &owner);
  EXPECT_EQ(seen.style, 0x12u);
  EXPECT_EQ(seen.source, L"ConnectDlg");
  EXPECT_EQ(seen.line, 107);

  e.ReportError();
  EXPECT_EQ(seen.source, L"exception_test") << "without a source, where it was raised";
  EXPECT_EQ(seen.line, e.GetLine());

  CStdException::CExInfo info;
  seen = {};
  // Resetting seen just before keeps the pointer from the earlier report from hiding whether the
  // hook was called. With an empty info the answer is 1 and the hook stays unused.
  EXPECT_EQ(CStdException::ReportError(info, nullptr, 0x10), 1) << "nothing saved, nothing shown";
  EXPECT_EQ(seen.e, nullptr);
  info.Set(e);
  CStdException::ReportError(info, nullptr, 0x10);
  EXPECT_EQ(seen.e, info.error.get());
  EXPECT_EQ(seen.source, L"");
  EXPECT_EQ(seen.line, 0);

  SetErrorReporter([](const CStdException&, void*, unsigned, std::wstring_view, int) -> int {
    throw std::runtime_error("hook failure");
  });
  EXPECT_EQ(e.ReportError(), 1) << "never throws";
  SetErrorReporter(nullptr);
  EXPECT_EQ(e.ReportError(), 1) << "the default writes to stderr";
}

// 995 and E_ABORT also stand for aborted operations, yet neither counts as the user's cancel.
TEST(Exceptions, CancelIsRecognisedOnlyForCode1223) {
  EXPECT_TRUE(IsCancel(CWinException(PELLARD_HERE, L"T", 1223)));
  EXPECT_FALSE(IsCancel(CWinException(PELLARD_HERE, L"T", 995)));
  EXPECT_FALSE(IsCancel(ComError(PELLARD_HERE, E_ABORT)));
  EXPECT_FALSE(IsCancel(std::runtime_error("x")));
}

// The mapping is not one to one: EACCES and EPERM both give 5. EOVERFLOW gives 1359, the code a
// wrapped std::bad_alloc carries as well.
TEST(Exceptions, ErrnoValuesMapToTheProgramsCodes) {
  const std::pair<int, std::uint32_t> cases[] = {
      {0, 0},           {ENOENT, 2},       {EACCES, 5},       {EPERM, 5},           {EINVAL, 87},
      {ENOSPC, 112},    {ECANCELED, 1223}, {ETIMEDOUT, 1460}, {ECONNREFUSED, 1225}, {EEXIST, 80},
      {ENOTEMPTY, 145}, {EOVERFLOW, 1359},
  };
  for (auto [err, code] : cases) EXPECT_EQ(ErrnoToCode(err), code) << "errno " << err;
}

// A failure the platform reports is said in the platform's words (the C library's, in the C locale),
// whatever code it travels under; a cancel and the program's own time-outs keep the program's.
TEST(Exceptions, APlatformFailureIsSaidInThePlatformsWords) {
  for (const int err : {ENOENT, ENOTDIR, EACCES, EBUSY, EEXIST, ENOSPC, ENAMETOOLONG, ECONNREFUSED, ENETUNREACH}) {
    // The expected text is built from strerror plus a full stop, so the test follows the wording
    // of the C library it runs with.
    EXPECT_EQ(ErrorText(ErrnoToCode(err)), ustring::fromUtf8(std::string(std::strerror(err)) + "."))
        << "errno " << err;
  }
  EXPECT_EQ(ErrorText(ErrnoToCode(ECANCELED)), L"The operation was cancelled by the user.");
  EXPECT_NE(ErrorText(ErrnoToCode(ETIMEDOUT)).find(L"timeout"), ustring::npos);
  EXPECT_EQ(ErrorText(20), L"The device does not answer or cannot be reached.");
}

TEST(Exceptions, CodesHaveTextsAndUnknownCodesSayTheirNumber) {
  EXPECT_NE(CWinException(PELLARD_HERE, L"T", 1460).GetMessage().find(L"timeout"), ustring::npos);
  EXPECT_EQ(ErrorText(4711), L"Error 4711.");
  const CWinException withContext(PELLARD_HERE, L"T", 1460, L"WaitForMultipleObjects");
  EXPECT_EQ(withContext.GetMessage().find(L"WaitForMultipleObjects: "), 0u);
  // The macro puts the failure bit and facility 7 above the low 16 bits: 1223 is 0x4C7, hence
  // 0x800704C7. Zero has to stay S_OK, or success would read as a failure.
  EXPECT_EQ(HRESULT_FROM_WIN32(1223), static_cast<HRESULT>(0x800704C7u));
  EXPECT_EQ(HRESULT_FROM_WIN32(0), S_OK);
}

TEST(Exceptions, SourceNameDropsFolderAndExtension) {
  const CStdException e("/src/tavrin/ZqvReceiver.cpp", 12, "Open", L"ZqvReceiver", L"x");
  EXPECT_EQ(e.GetSourceName(), "ZqvReceiver");
  EXPECT_EQ(std::string(e.what()), "ZqvReceiver: x");
}

}  // namespace

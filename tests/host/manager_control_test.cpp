// The manager control a filter reports to: a request to stop ends the run as a failure
// (or as cancelled), and what the filter says about why comes with the message.
#include "xps/host/manager_control.h"

#include <gtest/gtest.h>

#include <string>

#include "xps/host/com_object.h"
#include "xps/host/text.h"

namespace {

// What a filter hands the pipeline beside its code.
class Words : public ComObject<IImgErrorInfo> {
 public:
  // The answer is S_OK unless a case gives another, and it settles what GetDescription returns for
  // the life of the object.
  explicit Words(std::string text, HRESULT answer = S_OK)
      : text_(std::move(text)), answer_(answer) {}
  HRESULT QueryInterface(REFIID riid, void** ppv) override {
    return QueryAmong<IImgErrorInfo>(riid, ppv);
  }
  // With a failing answer the call returns before it touches the out pointer, so the caller gets a
  // code and no text.
  HRESULT GetDescription(BSTR* description) override {
    if (FAILED(answer_))
      return answer_;
    return text::BstrOut(text_, description);
  }

 private:
  const std::string text_;
  const HRESULT answer_;
};

TEST(ManagerControlTest, AFiltersWordsFollowItsRequestToStop) {
  struct Case {
    const char* what;
    HRESULT reason;
    const char* words;
    // Used only when words is not null, since no Words object is made otherwise.
    HRESULT wordsAnswer;
    RunEnd end;
    std::string message;
  };
  const Case cases[] = {
      {"no words", E_FAIL, nullptr, S_OK, RunEnd::kFailed,
       "filter formcreate asked to stop the job"},
      {"words", E_INVALIDARG, "the form path \"/x/.\" names a folder, not a file", S_OK,
       RunEnd::kFailed,
       "filter formcreate asked to stop the job: the form path \"/x/.\" names a folder, not a "
       "file"},
      {"words that cannot be read", E_FAIL, "unread", E_OUTOFMEMORY, RunEnd::kFailed,
       "filter formcreate asked to stop the job"},
      {"a cancelled job says nothing more", HRESULT_FROM_WIN32(ERROR_PRINT_CANCELLED), "ignored",
       S_OK, RunEnd::kCancelled, "the job was cancelled by filter formcreate"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case has its own RunState, so the outcome of one case cannot be taken for that of the
    // next.
    RunState run;
    ComRef<ManagerControl> control = MakeComObject<ManagerControl>("formcreate", &run);
    ComRef<Words> words;
    if (c.words != nullptr)
      words = MakeComObject<Words>(c.words, c.wordsAnswer);
    // The call itself succeeds in every case, even when the description cannot be read: the
    // failure shows in the run's outcome, not in the return value.
    EXPECT_EQ(control->RequestShutdown(c.reason, words.get()), S_OK);
    const std::optional<RunOutcome> outcome = run.outcome();
    ASSERT_TRUE(outcome);
    EXPECT_EQ(outcome->end, c.end);
    // The code is the filter's reason unchanged, for a cancelled job too.
    EXPECT_EQ(outcome->code, c.reason);
    EXPECT_EQ(outcome->message, c.message);
    EXPECT_EQ(outcome->filter, "formcreate");
  }
}

}  // namespace

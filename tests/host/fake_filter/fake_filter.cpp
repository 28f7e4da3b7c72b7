// A filter library for the host's tests: the three entry points over a small
// filter object whose behaviour its class ID chooses.
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include "tests/host/fake_filter/fake_filter_classes.h"
#include "xps/platform/com/com_object_base.h"
#include "xps/platform/com/variant.h"
#include "xps/platform/pipeline/pipeline_filter.h"
#include "xps/platform/pipeline/xps_document_interfaces.h"
#include "xps/platform/win32/security.h"
#include "xps/platform/win32/spooler.h"

namespace {

// What the filter does with a job. Most modes act in OnPage when a page arrives. The others act
// elsewhere: kPassThrough also checks the property bag, kFailStart fails before a reader is
// requested, and kEndEarly leaves Loop after the first page.
enum class Mode {
  kPassThrough,
  kRenamePages,
  kRequestShutdown,
  kCancel,
  kDeleteJob,
  kFailStart,
  kEndEarly,
  kDeleteOtherJob,
  kWaitForShutdown,
  kIgnoreShutdown,
  kCloseThenDelete,
  kWaitAtSecondPage,
};

// Both returned from OnPage and handed to RequestShutdown, so the pipeline gets the same code by
// either way.
constexpr HRESULT kCancelled = HRESULT_FROM_WIN32(ERROR_PRINT_CANCELLED);

// Reads the braced text form. The parts go through unsigned variables because %x stores a whole
// unsigned int and would write past the 16-bit and 8-bit fields. Eleven values are three groups
// and eight bytes; with fewer, clsid is left untouched.
bool ParseClsid(const char* text, CLSID* clsid) {
  unsigned d1, d2, d3, b[8];
  if (std::sscanf(text, "{%8x-%4x-%4x-%2x%2x-%2x%2x%2x%2x%2x%2x}", &d1, &d2, &d3, &b[0], &b[1],
                  &b[2], &b[3], &b[4], &b[5], &b[6], &b[7]) != 11) {
    return false;
  }
  clsid->Data1 = d1;
  clsid->Data2 = static_cast<uint16_t>(d2);
  clsid->Data3 = static_cast<uint16_t>(d3);
  for (int i = 0; i < 8; ++i)
    clsid->Data4[i] = static_cast<uint8_t>(b[i]);
  return true;
}

// Compares parsed IDs, not texts. An unknown ID leaves mode unset and returns false, so callers
// must not read it then. A new mode needs a row here as well as its enumerator, or its class
// cannot be created.
bool ModeOf(REFCLSID clsid, Mode* mode) {
  const struct {
    const char* text;
    Mode mode;
  } kClasses[] = {
      {fake_filter::kPassThrough, Mode::kPassThrough},
      {fake_filter::kRenamePages, Mode::kRenamePages},
      {fake_filter::kRequestShutdown, Mode::kRequestShutdown},
      {fake_filter::kCancel, Mode::kCancel},
      {fake_filter::kDeleteJob, Mode::kDeleteJob},
      {fake_filter::kFailStart, Mode::kFailStart},
      {fake_filter::kEndEarly, Mode::kEndEarly},
      {fake_filter::kDeleteOtherJob, Mode::kDeleteOtherJob},
      {fake_filter::kWaitForShutdown, Mode::kWaitForShutdown},
      {fake_filter::kIgnoreShutdown, Mode::kIgnoreShutdown},
      {fake_filter::kCloseThenDelete, Mode::kCloseThenDelete},
      {fake_filter::kWaitAtSecondPage, Mode::kWaitAtSecondPage},
  };
  for (const auto& entry : kClasses) {
    CLSID known;
    if (ParseClsid(entry.text, &known) && IsEqualCLSID(known, clsid)) {
      *mode = entry.mode;
      return true;
    }
  }
  return false;
}

// Takes the pointer by reference so it can be cleared. Null is allowed, which the destructor needs
// when the reader or writer was never obtained.
template <class T>
void SafeRelease(T*& pointer) {
  if (pointer != nullptr)
    pointer->Release();
  pointer = nullptr;
}

// The object base answers IUnknown and IPrintPipelineFilter only.
class FakeFilter final : public ComObjectBase<IPrintPipelineFilter> {
 public:
  explicit FakeFilter(Mode mode) : mode_(mode) {}

  // All three pointers are checked before one is stored, so a refusal leaves nothing to release.
  // The references taken here are held until the destructor.
  HRESULT InitializeFilter(IInterFilterCommunicator* communicator,
                           IPrintPipelinePropertyBag* bag,
                           IPrintPipelineManagerControl* control) override {
    if (communicator == nullptr || bag == nullptr || control == nullptr)
      return E_POINTER;
    communicator_ = communicator;
    bag_ = bag;
    control_ = control;
    communicator->AddRef();
    bag->AddRef();
    control->AddRef();
    return S_OK;
  }

  // Marks the filter finished and returns without waiting. The thread in StartOperation notices
  // the flag in Loop or WaitForShutdown and winds up by itself.
  HRESULT ShutdownOperation() override {
    Finish();
    return S_OK;
  }

  // Runs the whole job on the calling thread. Each step is taken only if the one before succeeded,
  // but Finish follows either way, so a failed job is also reported as finished. kFailStart
  // returns ahead of all that and reports nothing but its result.
  HRESULT StartOperation() override {
    if (mode_ == Mode::kFailStart)
      return E_FAIL;
    HRESULT result = communicator_->RequestReader(reinterpret_cast<void**>(&reader_));
    if (SUCCEEDED(result))
      result = communicator_->RequestWriter(reinterpret_cast<void**>(&writer_));
    if (SUCCEEDED(result) && mode_ == Mode::kPassThrough)
      result = CheckPropertyBag();
    if (SUCCEEDED(result))
      result = Loop();
    Finish();
    return result;
  }

 private:
  // Private, so that the filter can only go through its last Release.
  ~FakeFilter() override {
    SafeRelease(reader_);
    SafeRelease(writer_);
    SafeRelease(communicator_);
    SafeRelease(bag_);
    SafeRelease(control_);
  }

  // The end of StartOperation and a ShutdownOperation on another thread may arrive together. The
  // exchange gives the old value 0 to just one of them, so FilterFinished is called once.
  void Finish() {
    if (finished_.exchange(1) == 0)
      control_->FilterFinished();
  }

  // The values the pipeline promises, of the types it promises.
  HRESULT CheckPropertyBag() {
    VARIANT value;
    HRESULT result = bag_->GetProperty(kPropertyPerUserPrintTicket, &value);
    if (FAILED(result))
      return result;
    // The type is tested first, because punkVal means something only in a VT_UNKNOWN value.
    if (value.vt != VT_UNKNOWN || value.punkVal == nullptr)
      return E_FAIL;
    IPrintReadStreamFactory* factory = nullptr;
    result = value.punkVal->QueryInterface(IID_IPrintReadStreamFactory,
                                           reinterpret_cast<void**>(&factory));
    // The factory has its own reference by now, so the variant can be cleared before the result is
    // examined, on success and failure alike.
    VariantClear(&value);
    if (FAILED(result))
      return result;
    IPrintReadStream* stream = nullptr;
    result = factory->GetStream(&stream);
    factory->Release();
    if (FAILED(result))
      return result;
    char buffer[16];
    ULONG read = 0;
    BOOL end = FALSE;
    result = stream->ReadBytes(buffer, sizeof buffer, &read, &end);
    stream->Release();
    // A ticket stream that opens but yields no bytes counts as a broken promise too.
    if (FAILED(result) || read == 0)
      return E_FAIL;
    for (const WCHAR* name : {kPropertyPrinterName}) {
      if (FAILED(bag_->GetProperty(name, &value)) || value.vt != VT_BSTR)
        return E_FAIL;
      // A BSTR belongs to whoever received the variant. The handles and the job number below are
      // plain numbers and need no clearing.
      VariantClear(&value);
    }
    for (const WCHAR* name : {kPropertyPrinterHandle, kPropertyUserSecurityToken}) {
      if (FAILED(bag_->GetProperty(name, &value)) || value.vt != VT_UINT_PTR)
        return E_FAIL;
    }
    if (FAILED(bag_->GetProperty(kPropertyJobId, &value)) || value.vt != VT_UI4)
      return E_FAIL;
    return S_OK;
  }

  // Acts under the user's identity, with the token, printer and job number from the property bag.
  // S_OK means the job was deleted and S_FALSE that SetJobW refused; a failure code means it was
  // never asked. kDeleteOtherJob relies on that difference.
  HRESULT DeleteJob(bool otherJob) {
    VARIANT token, printer, job;
    if (FAILED(bag_->GetProperty(kPropertyUserSecurityToken, &token)) ||
        FAILED(bag_->GetProperty(kPropertyPrinterHandle, &printer)) ||
        FAILED(bag_->GetProperty(kPropertyJobId, &job))) {
      return E_FAIL;
    }
    if (!ImpersonateLoggedOnUser(reinterpret_cast<HANDLE>(token.uintPtrVal)))
      return E_ACCESSDENIED;
    // The other job is simply the next number: for job 7 it asks to delete 8. Level 0 goes with
    // the null pointer, as only the command is sent and no job data.
    const BOOL deleted = SetJobW(reinterpret_cast<HANDLE>(printer.uintPtrVal),
                                 job.ulVal + (otherJob ? 1 : 0), 0, nullptr, JOB_CONTROL_DELETE);
    // Done before the answer is looked at, so the thread gets its own identity back whether or not
    // the deletion worked.
    RevertToSelf();
    return deleted ? S_OK : S_FALSE;
  }

  // Creates an empty file at the path named by the environment variable, a sign visible outside
  // the process that the filter has reached its waiting point. Without the variable nothing
  // happens.
  static void MarkReady() {
    if (const char* path = std::getenv(fake_filter::kReadyFileVariable)) {
      if (std::FILE* file = std::fopen(path, "w"))
        std::fclose(file);
    }
  }

  // Blocks the pipeline's call, so only a ShutdownOperation from another thread can end it. The
  // flag is set by then, which makes Loop turn this E_ABORT into S_OK.
  HRESULT WaitForShutdown() {
    MarkReady();
    while (finished_ == 0)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return E_ABORT;
  }

  // Reads and drops the remaining parts until the reader fails or returns null at the end. In
  // kCancel the cancellation thus comes after the input has been used up.
  void Drain() {
    for (;;) {
      IUnknown* part = nullptr;
      if (FAILED(reader_->GetXpsPart(&part)) || part == nullptr)
        return;
      part->Release();
    }
  }

  // A new page under a bare name, with the old page's markup, resources and ticket.
  HRESULT Rename(IFixedPage* page, IFixedPage** renamed) {
    // OnPage has already counted this page, so the first becomes renamed1.fpage and no name
    // repeats within a job.
    const std::string ascii = "renamed" + std::to_string(pages_) + ".fpage";
    const std::u16string name(ascii.begin(), ascii.end());
    IPrintWriteStream* out = nullptr;
    HRESULT result = writer_->GetNewEmptyPart(name.c_str(), IID_IFixedPage,
                                              reinterpret_cast<void**>(renamed), &out);
    if (FAILED(result))
      return result;
    IPrintReadStream* in = nullptr;
    result = page->GetStream(&in);
    char buffer[4096];
    for (BOOL end = FALSE; SUCCEEDED(result) && !end;) {
      ULONG read = 0, written = 0;
      result = in->ReadBytes(buffer, sizeof buffer, &read, &end);
      // The last bytes may arrive together with the end flag, so they are written before the loop
      // looks at it.
      if (SUCCEEDED(result) && read > 0)
        result = out->WriteBytes(buffer, read, &written);
    }
    if (in != nullptr)
      in->Release();
    // Reached after a failed copy as well. The new page itself is left to the caller, who must
    // release it even when this method fails.
    out->Close();
    out->Release();
    IXpsPartIterator* walk = nullptr;
    if (SUCCEEDED(result))
      result = page->GetXpsPartIterator(&walk);
    for (; SUCCEEDED(result) && !walk->IsDone(); walk->Next()) {
      BSTR uri = nullptr;
      IUnknown* resource = nullptr;
      result = walk->Current(&uri, &resource);
      if (SUCCEEDED(result))
        result = (*renamed)->SetPagePart(resource);
      // SysFreeString accepts null, so it needs no test; the resource pointer does, as Current may
      // have failed before setting it.
      SysFreeString(uri);
      if (resource != nullptr)
        resource->Release();
    }
    if (walk != nullptr)
      walk->Release();
    IPartPrintTicket* ticket = nullptr;
    // A page without a ticket is no failure: the answer of GetPrintTicket stays out of the result,
    // and the new page goes on without one.
    if (SUCCEEDED(result) && SUCCEEDED(page->GetPrintTicket(&ticket))) {
      result = (*renamed)->SetPrintTicket(ticket);
      ticket->Release();
    }
    return result;
  }

  // Counts the page, then acts by mode. A case that returns replaces the normal sending, one that
  // breaks goes on to SendFixedPage at the end. The page's reference stays with Dispatch.
  HRESULT OnPage(IFixedPage* page) {
    ++pages_;
    switch (mode_) {
      case Mode::kRequestShutdown:
        control_->RequestShutdown(E_FAIL, nullptr);
        return E_FAIL;
      case Mode::kCancel:
        Drain();
        control_->RequestShutdown(kCancelled, nullptr);
        return kCancelled;
      case Mode::kDeleteJob:
        DeleteJob(false);
        return E_FAIL;
      case Mode::kCloseThenDelete:
        // The output is closed first, so the deletion meets a filter that has already sent its
        // end.
        writer_->CloseSender();
        DeleteJob(false);
        return E_FAIL;
      case Mode::kDeleteOtherJob:
        // Only a refusal by SetJobW lets the job go on. A successful deletion fails the filter,
        // and so does an error on the way to the call.
        if (DeleteJob(true) != S_FALSE)
          return E_FAIL;
        break;
      case Mode::kWaitForShutdown:
        return WaitForShutdown();
      case Mode::kWaitAtSecondPage:
        // The first page is passed on, so output has already begun when the wait starts.
        if (pages_ > 1)
          return WaitForShutdown();
        break;
      case Mode::kIgnoreShutdown:
        MarkReady();
        // Does not look at finished_, so a shutdown request cannot end this loop; only the end of
        // the process does.
        for (;;)
          std::this_thread::sleep_for(std::chrono::seconds(1));
      case Mode::kRenamePages: {
        IFixedPage* renamed = nullptr;
        HRESULT result = Rename(page, &renamed);
        if (SUCCEEDED(result))
          result = writer_->SendFixedPage(renamed);
        // Rename can fail after creating the page, so the pointer decides about the release, not
        // the result.
        if (renamed != nullptr)
          renamed->Release();
        return result;
      }
      default:
        break;
    }
    return writer_->SendFixedPage(page);
  }

  // Asks the part for each known interface in turn and sends it with the matching call. Parts of
  // other kinds go on through SendXpsUnknown, so they are not lost.
  HRESULT Dispatch(IUnknown* part) {
    void* kind = nullptr;
    if (SUCCEEDED(part->QueryInterface(IID_IXpsDocument, &kind))) {
      // The reference from QueryInterface can go before the send, because Loop holds the part
      // until Dispatch returns.
      static_cast<IUnknown*>(kind)->Release();
      return writer_->SendXpsDocument(static_cast<IXpsDocument*>(kind));
    }
    if (SUCCEEDED(part->QueryInterface(IID_IFixedDocumentSequence, &kind))) {
      static_cast<IUnknown*>(kind)->Release();
      return writer_->SendFixedDocumentSequence(static_cast<IFixedDocumentSequence*>(kind));
    }
    if (SUCCEEDED(part->QueryInterface(IID_IFixedDocument, &kind))) {
      static_cast<IUnknown*>(kind)->Release();
      return writer_->SendFixedDocument(static_cast<IFixedDocument*>(kind));
    }
    if (SUCCEEDED(part->QueryInterface(IID_IFixedPage, &kind))) {
      auto* page = static_cast<IFixedPage*>(kind);
      const HRESULT result = OnPage(page);
      page->Release();
      return result;
    }
    return writer_->SendXpsUnknown(part);
  }

  bool DeletesTheJob() const {
    return mode_ == Mode::kDeleteJob || mode_ == Mode::kCloseThenDelete;
  }

  // Pulls one part at a time until a null part marks the end. A read or send that fails once
  // finished_ is set counts as the shutdown's doing and gives S_OK. Without that flag the failure
  // is returned as it is.
  HRESULT Loop() {
    for (;;) {
      if (finished_ != 0)
        return S_OK;
      IUnknown* part = nullptr;
      HRESULT result = reader_->GetXpsPart(&part);
      if (FAILED(result))
        return finished_ != 0 ? S_OK : result;
      if (part == nullptr)
        break;
      result = Dispatch(part);
      // Released before the result is tested, so no path out of the loop keeps the part.
      part->Release();
      // A filter that deleted the job returns its failure, as the framework's does.
      if (FAILED(result))
        return finished_ != 0 && !DeletesTheJob() ? S_OK : result;
      // Leaves the rest of the input unread but still reaches CloseSender, so the output ends in
      // the regular way after one page.
      if (mode_ == Mode::kEndEarly && pages_ > 0)
        break;
    }
    return writer_->CloseSender();
  }

  const Mode mode_;
  std::atomic<int> finished_{0};  // ShutdownOperation may set it from another thread
  // Used only on the thread that runs StartOperation, so unlike finished_ it need not be atomic.
  int pages_ = 0;
  IInterFilterCommunicator* communicator_ = nullptr;
  IPrintPipelinePropertyBag* bag_ = nullptr;
  IPrintPipelineManagerControl* control_ = nullptr;
  // Null until StartOperation has requested them, and the writer stays null if the reader was
  // refused.
  IXpsDocumentProvider* reader_ = nullptr;
  IXpsDocumentConsumer* writer_ = nullptr;
};

}  // namespace

XPS_EXPORT BOOL DllMain(HINSTANCE, DWORD, void*) {
  return TRUE;
}

XPS_EXPORT HRESULT DllCanUnloadNow() {
  return S_OK;
}

// Hands out the filter itself, not a class factory, so riid has to be an interface the filter
// answers.
XPS_EXPORT HRESULT DllGetClassObject(REFCLSID clsid, REFIID riid, void** ppv) {
  if (ppv == nullptr)
    return E_POINTER;
  Mode mode;
  if (!ModeOf(clsid, &mode))
    return CLASS_E_CLASSNOTAVAILABLE;
  auto* filter = new FakeFilter(mode);
  const HRESULT result = filter->QueryInterface(riid, ppv);
  // Gives up the creator's reference. After a successful query the caller's reference keeps the
  // filter alive; after a failed one this call destroys it.
  filter->Release();
  return result;
}

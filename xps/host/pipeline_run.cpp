#include "xps/host/pipeline_run.h"

#include <libxml/parser.h>

#include <cstdio>
#include <map>
#include <thread>

#include "xps/host/filter_library.h"
#include "xps/host/filter_stage.h"
#include "xps/host/host_error.h"
#include "xps/host/host_limits.h"
#include "xps/host/host_printer.h"
#include "xps/host/inter_filter_communicator.h"
#include "xps/host/manager_control.h"
#include "xps/host/package_consumer.h"
#include "xps/host/package_producer.h"
#include "xps/host/package_reader.h"
#include "xps/host/part_queue.h"
#include "xps/host/progress_reporter.h"
#include "xps/host/property_bag.h"
#include "xps/host/queue_consumer.h"
#include "xps/host/queue_provider.h"
#include "xps/host/temp_output_file.h"
#include "xps/host/text.h"
#include "xps/host/ticket_stream_factory.h"
#include "xps/host/xml_scanner.h"
#include "xps/platform/win32/security.h"

namespace {

RunOutcome Failure(const std::string& message, HRESULT code) {
  return RunOutcome{RunEnd::kFailed, code, message};
}

// A print ticket file from the command line, checked to be PrintTicket markup.
PartContent::BytesRef LoadTicket(const std::string& path) {
  struct Closer {
    void operator()(std::FILE* file) const { std::fclose(file); }
  };
  std::unique_ptr<std::FILE, Closer> file(std::fopen(path.c_str(), "rb"));
  if (!file) {
    throw HostError(path + ": cannot open the print ticket",
                    HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND));
  }
  std::vector<uint8_t> bytes;
  uint8_t block[64 * 1024];
  size_t count = 0;
  while ((count = std::fread(block, 1, sizeof block, file.get())) > 0) {
    if (bytes.size() + count > host_limits::kMaxTicketFileBytes) {
      throw HostError(path + ": the print ticket is larger than " +
                          std::to_string(host_limits::kMaxTicketFileBytes) + " bytes",
                      kInvalidPackage);
    }
    bytes.insert(bytes.end(), block, block + count);
  }
  if (std::ferror(file.get()) != 0)
    throw HostError(path + ": cannot read the print ticket", E_FAIL);
  auto onStart = [](const XmlElement& element) -> std::optional<std::string> {
    if (element.depth == 0 && element.localName != "PrintTicket") {
      return std::string("the root element is not a PrintTicket");
    }
    return std::nullopt;
  };
  if (std::optional<std::string> failure = XmlScanner::Scan(bytes.data(), bytes.size(), onStart)) {
    throw HostError(path + ": " + *failure, kInvalidPackage);
  }
  return StoredContent::Hold(std::move(bytes));
}

// A name for the job ticket that no part of the package has.
std::string JobTicketName(const PackageReader& reader) {
  std::string name = "/Metadata/Job_PT.xml";
  for (int i = 1; reader.HasPart(name); ++i)
    name = "/Metadata/Job_PT" + std::to_string(i) + ".xml";
  return name;
}

VariantValue UnknownValue(IUnknown* value) {
  VARIANT variant;
  VariantInit(&variant);
  variant.vt = VT_UNKNOWN;
  variant.punkVal = value;
  return VariantValue::CopyOf(variant);
}

VariantValue HandleValue(HANDLE handle) {
  VARIANT variant;
  VariantInit(&variant);
  variant.vt = VT_UINT_PTR;
  variant.uintPtrVal = reinterpret_cast<ULONG_PTR>(handle);
  return VariantValue::CopyOf(variant);
}

VariantValue TextValue(const std::string& value) {
  const std::u16string wide = text::ToUtf16(value);
  VARIANT variant;
  VariantInit(&variant);
  variant.vt = VT_BSTR;
  variant.bstrVal = SysAllocStringLen(wide.data(), static_cast<UINT>(wide.size()));
  VariantValue copy = VariantValue::CopyOf(variant);
  VariantClear(&variant);
  return copy;
}

VariantValue JobIdValue(DWORD id) {
  VARIANT variant;
  VariantInit(&variant);
  variant.vt = VT_UI4;
  variant.ulVal = id;
  return VariantValue::CopyOf(variant);
}

// Everything one run holds, in the order it must be built; torn down in reverse,
// so the filters go before the queues and parts they still refer to, and the run
// state, which every other piece reports to, goes last.
struct Pipeline {
  RunState run;
  UserToken token;
  std::unique_ptr<HostPrinter> printer;
  std::unique_ptr<ProgressReporter> progress;
  std::shared_ptr<PackageReader> reader;
  std::unique_ptr<TempOutputFile> output;
  std::map<std::string, std::unique_ptr<FilterLibrary>> libraries;
  std::vector<std::shared_ptr<PartQueue>> queues;  // queue i feeds filter i
  ComRef<PackageConsumer> writer;
  std::vector<ComRef<QueueConsumer>> queueWriters;  // queueWriters[i] fills queue i
  ComRef<PropertyBag> bag;
  std::vector<ComRef<ManagerControl>> controls;
  std::vector<std::unique_ptr<FilterStage>> stages;
};

}  // namespace

PipelineRun::PipelineRun(RunOptions options) : options_(std::move(options)) {
  xmlInitParser();
}

const char* PipelineRun::EmptyTicket() {
  return "<?xml version=\"1.0\" encoding=\"utf-8\"?>"
         "<psf:PrintTicket xmlns:psf=\"http://schemas.microsoft.com/windows/2003/08/printing/"
         "printschemaframework\" xmlns:psk=\"http://schemas.microsoft.com/windows/2003/08/"
         "printing/printschemakeywords\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
         "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" version=\"1\"></psf:PrintTicket>";
}

RunOutcome PipelineRun::Run() {
  Pipeline pipeline;
  RunState& run = pipeline.run;

  // Tickets and input first: a fault there ends the run before any filter is loaded.
  PartContent::BytesRef baseTicket;
  std::optional<PartFactory::HeldTicket> jobTicket;
  try {
    if (options_.ticket) {
      baseTicket = LoadTicket(*options_.ticket);
    } else {
      const std::string empty = EmptyTicket();
      baseTicket = StoredContent::Hold(std::vector<uint8_t>(empty.begin(), empty.end()));
    }
    if (options_.jobTicket)
      jobTicket = PartFactory::HeldTicket{"", LoadTicket(*options_.jobTicket)};
  } catch (const HostError& error) {
    return Failure(error.what(), error.code());
  }
  try {
    pipeline.reader = std::make_shared<PackageReader>(options_.input);
    pipeline.reader->Validate();
  } catch (const HostError& error) {
    return Failure(options_.input + ": " + error.what(), error.code());
  } catch (const std::bad_alloc&) {
    return Failure(options_.input + ": out of memory", E_OUTOFMEMORY);
  }
  if (jobTicket)
    jobTicket->name = JobTicketName(*pipeline.reader);

  // The filters, created in pipeline order.
  const PipelineConfiguration configuration(options_.libraryFolder.empty()
                                                ? PipelineConfiguration::DefaultLibraryFolder()
                                                : options_.libraryFolder);
  try {
    for (const std::string& argument : options_.filters) {
      std::string why;
      const std::optional<FilterChoice> choice = configuration.Resolve(argument, &why);
      if (!choice)
        return Failure(why, E_INVALIDARG);
      auto& library = pipeline.libraries[choice->library];
      if (!library)
        library = std::make_unique<FilterLibrary>(choice->library);
      pipeline.stages.push_back(
          std::make_unique<FilterStage>(choice->name, library->CreateFilter(choice->clsid)));
    }
    pipeline.output = std::make_unique<TempOutputFile>(options_.output);
    pipeline.progress = std::make_unique<ProgressReporter>(options_.progress);
    auto onWriteFailure = [&run](const std::string& message, HRESULT code) {
      run.Stop(RunEnd::kFailed, code, message);
    };
    ProgressReporter* progress = pipeline.progress.get();
    pipeline.writer = MakeComObject<PackageConsumer>(
        std::make_unique<PackageWriter>(pipeline.output->path()), onWriteFailure,
        [progress](size_t page, const std::string& name) {
          progress->Report("out", "FixedPage " + std::to_string(page), name);
        });
  } catch (const HostError& error) {
    return Failure(error.what(), error.code());
  }

  const size_t count = pipeline.stages.size();
  for (size_t i = 0; i < count; ++i) {
    pipeline.queues.push_back(std::make_shared<PartQueue>(host_limits::kQueueCapacity));
    pipeline.queueWriters.push_back(MakeComObject<QueueConsumer>(pipeline.queues.back()));
  }

  // Whatever ends the run early tells every filter to shut down, then wakes every
  // thread that waits on a queue and stops the output.
  run.SetStopHandler([&pipeline] {
    for (auto& stage : pipeline.stages)
      stage->Shutdown();
    for (auto& queue : pipeline.queues)
      queue->Abort();
    pipeline.writer->Abandon();
  });

  // The property bag every filter reads.
  pipeline.printer = std::make_unique<HostPrinter>(kJobId, &run);
  pipeline.bag = MakeComObject<PropertyBag>();
  ComRef<TicketStreamFactory> ticketFactory = MakeComObject<TicketStreamFactory>(baseTicket);
  const std::pair<const WCHAR*, VariantValue> properties[] = {
      {kPropertyPerUserPrintTicket, UnknownValue(ticketFactory.get())},
      {kPropertyPrinterName, TextValue(options_.printer)},
      {kPropertyPrinterHandle, HandleValue(pipeline.printer->handle())},
      {kPropertyUserSecurityToken, HandleValue(pipeline.token.handle())},
      {kPropertyJobId, JobIdValue(kJobId)},
  };
  for (const auto& [name, value] : properties)
    pipeline.bag->AddProperty(name, &value.get());

  for (size_t i = 0; i < count; ++i) {
    FilterStage& stage = *pipeline.stages[i];
    pipeline.controls.push_back(MakeComObject<ManagerControl>(stage.name(), &run));
    ComRef<IXpsDocumentConsumer> downstream =
        i + 1 < count ? ComRef<IXpsDocumentConsumer>::Share(pipeline.queueWriters[i + 1].get())
                      : ComRef<IXpsDocumentConsumer>::Share(pipeline.writer.get());
    ComRef<InterFilterCommunicator> communicator = MakeComObject<InterFilterCommunicator>(
        ComRef<IXpsDocumentProvider>::Adopt(
            MakeComObject<QueueProvider>(pipeline.queues[i]).Detach()),
        std::move(downstream));
    const HRESULT initialized =
        stage.Initialize(communicator.get(), pipeline.bag.get(), pipeline.controls.back().get());
    if (FAILED(initialized)) {
      return Failure("filter " + stage.name() + " refused InitializeFilter", initialized);
    }
  }

  for (size_t i = 0; i < count; ++i) {
    FilterStage& stage = *pipeline.stages[i];
    PartQueue* input = pipeline.queues[i].get();
    std::function<bool()> outputClosed;
    if (i + 1 < count) {
      QueueConsumer* next = pipeline.queueWriters[i + 1].get();
      outputClosed = [next] { return next->closed(); };
    } else {
      PackageConsumer* writer = pipeline.writer.get();
      outputClosed = [writer] { return writer->complete(); };
    }
    stage.Start([&run, &stage, input, outputClosed](HRESULT result) {
      if (run.stopped())
        return;
      if (FAILED(result)) {
        run.Stop(RunEnd::kFailed, result, "filter " + stage.name() + " failed");
      } else if (!input->endDelivered()) {
        run.Stop(RunEnd::kFailed, E_FAIL,
                 "filter " + stage.name() + " ended before it had read every part");
      } else if (!outputClosed()) {
        run.Stop(RunEnd::kFailed, E_FAIL,
                 "filter " + stage.name() + " ended without completing its output");
      }
    });
  }

  // The reader runs on a thread of its own when there are filters; else it writes
  // straight into the output here.
  auto onReadFailure = [&run, input = options_.input](const std::string& message, HRESULT code) {
    run.Stop(RunEnd::kFailed, code, input + ": " + message);
  };
  PackageProducer producer(pipeline.reader, onReadFailure, pipeline.progress.get(), jobTicket);
  IXpsDocumentConsumer* first =
      count > 0 ? static_cast<IXpsDocumentConsumer*>(pipeline.queueWriters[0].get())
                : static_cast<IXpsDocumentConsumer*>(pipeline.writer.get());
  auto produce = [&run, &producer, first] {
    const HRESULT result = producer.Run(first);
    if (FAILED(result))
      run.Stop(RunEnd::kFailed, result, "the reader could not pass every part on");
  };
  if (count > 0) {
    std::thread reading(produce);
    reading.join();
  } else {
    produce();
  }
  for (auto& stage : pipeline.stages)
    stage->Join();

  if (std::optional<RunOutcome> outcome = run.outcome())
    return *outcome;
  if (!pipeline.writer->complete())
    return Failure("the pipeline ended without a complete output", E_FAIL);
  try {
    pipeline.output->Commit();
  } catch (const HostError& error) {
    return Failure(error.what(), error.code());
  }
  return RunOutcome{RunEnd::kDone, S_OK, ""};
}

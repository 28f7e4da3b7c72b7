#include "xps/host/pipeline_run.h"

#include <libxml/parser.h>
#include <unistd.h>

#include <cstdio>
#include <map>
#include <memory>
#include <thread>
#include <vector>

#include "xps/host/filter_library.h"
#include "xps/host/filter_stage.h"
#include "xps/host/host_error.h"
#include "xps/host/host_limits.h"
#include "xps/host/host_printer.h"
#include "xps/host/inter_filter_communicator.h"
#include "xps/host/manager_control.h"
#include "xps/host/output_target.h"
#include "xps/host/package_consumer.h"
#include "xps/host/package_producer.h"
#include "xps/host/package_reader.h"
#include "xps/host/part_queue.h"
#include "xps/host/pipeline_configuration.h"
#include "xps/host/progress_reporter.h"
#include "xps/host/property_bag.h"
#include "xps/host/queue_consumer.h"
#include "xps/host/queue_provider.h"
#include "xps/host/signal_watch.h"
#include "xps/host/stage_output.h"
#include "xps/host/temp_output_file.h"
#include "xps/host/text.h"
#include "xps/host/ticket_file.h"
#include "xps/host/ticket_stream_factory.h"
#include "xps/host/xps_names.h"
#include "xps/platform/win32/security.h"

namespace {

RunOutcome Ended(RunEnd end, const std::string& message, HRESULT code) {
  RunOutcome outcome;
  outcome.end = end;
  outcome.code = code;
  outcome.message = message;
  return outcome;
}

RunOutcome Failure(const std::string& message, HRESULT code) {
  return Ended(RunEnd::kFailed, message, code);
}

RunOutcome Usage(const std::string& message, HRESULT code) {
  return Ended(RunEnd::kUsage, message, code);
}

// A name for the job ticket that no part of the package has.
std::string JobTicketName(const PackageReader& reader) {
  std::string name = "/Metadata/Job_PT.xml";
  for (int i = 1; reader.HasPart(name); ++i)
    name = "/Metadata/Job_PT" + std::to_string(i) + ".xml";
  return name;
}

}  // namespace

// Everything one run holds, in the order it is built; torn down in reverse, so the
// filters go before the queues and parts they still refer to.
struct PipelineRun::Pipeline {
  explicit Pipeline(RunState* state) : run(state) {}
  // The stop handler refers to the pieces below, so it goes before any of them.
  ~Pipeline() { run->SetStopHandler(nullptr); }

  RunState* run;
  std::unique_ptr<TempOutputFile> output;
  PartContent::BytesRef baseTicket;
  std::optional<PartFactory::HeldTicket> jobTicket;
  std::shared_ptr<PackageReader> reader;
  UserToken token;
  std::unique_ptr<HostPrinter> printer;
  std::unique_ptr<ProgressReporter> progress;
  std::map<std::string, std::unique_ptr<FilterLibrary>> libraries;
  std::vector<std::shared_ptr<PartQueue>> queues;  // queue i feeds filter i
  ComRef<PackageConsumer> writer;
  std::vector<ComRef<QueueConsumer>> queueWriters;  // queueWriters[i] fills queue i
  std::vector<ComRef<StageOutput>> outputs;         // the writer filter i is handed
  ComRef<PropertyBag> bag;
  std::vector<ComRef<ManagerControl>> controls;
  std::vector<std::unique_ptr<FilterStage>> stages;
};

PipelineRun::PipelineRun(RunOptions options) : options_(std::move(options)) {
  xmlInitParser();
}

const char* PipelineRun::EmptyTicket() {
  static const std::string ticket =
      std::string("<?xml version=\"1.0\" encoding=\"utf-8\"?><psf:PrintTicket xmlns:psf=\"") +
      xps_names::kPrintSchemaFrameworkNamespace +
      "\" xmlns:psk=\"http://schemas.microsoft.com/windows/2003/08/printing/printschemakeywords\" "
      "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
      "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" version=\"1\"></psf:PrintTicket>";
  return ticket.c_str();
}

RunOutcome PipelineRun::Run() {
  RunOutcome outcome = RunSteps();
  {
    std::lock_guard<std::mutex> hold(lock_);
    runEnded_ = true;
    temporaryOutput_.clear();
  }
  ended_.notify_all();
  return outcome;
}

RunOutcome PipelineRun::RunSteps() {
  static constexpr Step kSteps[] = {
      &PipelineRun::PrepareOutput, &PipelineRun::LoadTickets,    &PipelineRun::OpenInput,
      &PipelineRun::LoadFilters,   &PipelineRun::ConnectFilters, &PipelineRun::StartFilters,
      &PipelineRun::PassParts,     &PipelineRun::CommitOutput,
  };
  Pipeline pipeline(&run_);
  for (Step step : kSteps) {
    // Whatever ended the run while the last step worked (a filter, a signal) holds.
    if (std::optional<RunOutcome> stopped = run_.outcome())
      return *stopped;
    if (std::optional<RunOutcome> end = (this->*step)(pipeline))
      return *end;
  }
  return Failure("the pipeline ended without a result", E_UNEXPECTED);
}

// The output first: a file it cannot replace ends the run before anything is read.
std::optional<RunOutcome> PipelineRun::PrepareOutput(Pipeline& pipeline) {
  std::optional<OutputTarget> target;
  try {
    target = OutputTarget::Check(options_.output, options_.input);
  } catch (const HostError& error) {
    return Usage(error.what(), error.code());
  }
  try {
    pipeline.output = std::make_unique<TempOutputFile>(*target);
  } catch (const HostError& error) {
    return Failure(error.what(), error.code());
  }
  // An unnamed file has no name to remove: it goes with the process.
  NoteTemporaryOutput(pipeline.output->path());
  return std::nullopt;
}

// Ticket files are arguments: a fault in one is a usage error.
std::optional<RunOutcome> PipelineRun::LoadTickets(Pipeline& pipeline) {
  try {
    if (options_.ticket) {
      pipeline.baseTicket = ticket_file::Load(*options_.ticket);
    } else {
      const std::string empty = EmptyTicket();
      pipeline.baseTicket = StoredContent::Hold(std::vector<uint8_t>(empty.begin(), empty.end()));
    }
    if (options_.jobTicket)
      pipeline.jobTicket = PartFactory::HeldTicket{"", ticket_file::Load(*options_.jobTicket)};
  } catch (const HostError& error) {
    return Usage(error.what(), error.code());
  }
  return std::nullopt;
}

// The whole structure is read before any filter is loaded.
std::optional<RunOutcome> PipelineRun::OpenInput(Pipeline& pipeline) {
  try {
    pipeline.reader = std::make_shared<PackageReader>(options_.input);
    pipeline.reader->Validate([this] { return run_.stopped(); });
  } catch (const HostError& error) {
    return Failure(options_.input + ": " + error.what(), error.code());
  } catch (const std::bad_alloc&) {
    return Failure(options_.input + ": out of memory", E_OUTOFMEMORY);
  }
  if (pipeline.jobTicket)
    pipeline.jobTicket->name = JobTicketName(*pipeline.reader);
  return std::nullopt;
}

// The filters, created in pipeline order. A filter that cannot be loaded or made
// is a usage error, as a filter argument that names nothing is.
std::optional<RunOutcome> PipelineRun::LoadFilters(Pipeline& pipeline) {
  const PipelineConfiguration configuration(options_.libraryFolder.empty()
                                                ? PipelineConfiguration::DefaultLibraryFolder()
                                                : options_.libraryFolder);
  try {
    for (const std::string& argument : options_.filters) {
      std::string why;
      const std::optional<FilterChoice> choice = configuration.Resolve(argument, &why);
      if (!choice)
        return Usage(why, E_INVALIDARG);
      auto& library = pipeline.libraries[choice->library];
      if (!library)
        library = std::make_unique<FilterLibrary>(choice->library);
      pipeline.stages.push_back(
          std::make_unique<FilterStage>(choice->name, library->CreateFilter(choice->clsid)));
    }
  } catch (const HostError& error) {
    return Usage(error.what(), error.code());
  }
  return std::nullopt;
}

// The writer, the queues, the property bag, and each filter initialised with its
// reader and writer.
std::optional<RunOutcome> PipelineRun::ConnectFilters(Pipeline& pipeline) {
  pipeline.progress = std::make_unique<ProgressReporter>(options_.progress);
  // A write that fails on a filter's thread names the filter that sent the part.
  auto onWriteFailure = [this](const std::string& message, HRESULT code) {
    RunOutcome outcome = Failure(message, code);
    if (const std::string* filter = FilterStage::CurrentFilterName()) {
      outcome.filter = *filter;
      outcome.message = "filter " + *filter + ": " + message;
    }
    run_.Stop(std::move(outcome));
  };
  auto onContentFailure = [this](const std::string& message, HRESULT code) {
    StopForContent(message, code);
  };
  ProgressReporter* progress = pipeline.progress.get();
  try {
    pipeline.writer = MakeComObject<PackageConsumer>(
        std::make_unique<PackageWriter>(pipeline.output->fd(), options_.output), onWriteFailure,
        [progress](size_t page, const std::string& name) {
          progress->Report("out", "FixedPage " + std::to_string(page), name);
        },
        onContentFailure);
  } catch (const HostError& error) {
    return Failure(error.what(), error.code());
  }

  const size_t count = pipeline.stages.size();
  for (size_t i = 0; i < count; ++i) {
    pipeline.queues.push_back(std::make_shared<PartQueue>(host_limits::kQueueCapacity));
    pipeline.queueWriters.push_back(
        MakeComObject<QueueConsumer>(pipeline.queues.back(), onContentFailure));
  }

  // Whatever ends the run early tells every filter to shut down, then wakes every
  // thread that waits on a queue and stops the output.
  run_.SetStopHandler([&pipeline] {
    for (auto& stage : pipeline.stages)
      stage->Shutdown();
    for (auto& queue : pipeline.queues)
      queue->Abort();
    pipeline.writer->Abandon();
  });

  FillPropertyBag(pipeline);
  for (size_t i = 0; i < count; ++i) {
    FilterStage& stage = *pipeline.stages[i];
    pipeline.controls.push_back(MakeComObject<ManagerControl>(stage.name(), &run_));
    ComRef<IXpsDocumentConsumer> downstream =
        i + 1 < count ? ComRef<IXpsDocumentConsumer>::Share(pipeline.queueWriters[i + 1].get())
                      : ComRef<IXpsDocumentConsumer>::Share(pipeline.writer.get());
    pipeline.outputs.push_back(MakeComObject<StageOutput>(std::move(downstream)));
    ComRef<InterFilterCommunicator> communicator = MakeComObject<InterFilterCommunicator>(
        ComRef<IXpsDocumentProvider>::Adopt(
            MakeComObject<QueueProvider>(pipeline.queues[i]).Detach()),
        ComRef<IXpsDocumentConsumer>::Share(pipeline.outputs.back().get()));
    const HRESULT initialized =
        stage.Initialize(communicator.get(), pipeline.bag.get(), pipeline.controls.back().get());
    if (FAILED(initialized)) {
      RunOutcome outcome =
          Failure("filter " + stage.name() + " refused InitializeFilter", initialized);
      outcome.filter = stage.name();
      return outcome;
    }
  }
  return std::nullopt;
}

// The property bag every filter reads.
void PipelineRun::FillPropertyBag(Pipeline& pipeline) {
  pipeline.printer = std::make_unique<HostPrinter>(kJobId, &run_);
  pipeline.bag = MakeComObject<PropertyBag>();
  ComRef<TicketStreamFactory> ticketFactory =
      MakeComObject<TicketStreamFactory>(pipeline.baseTicket);
  const std::pair<const WCHAR*, VariantValue> properties[] = {
      {kPropertyPerUserPrintTicket, VariantValue::Unknown(ticketFactory.get())},
      {kPropertyPrinterName, VariantValue::Text(text::ToUtf16(options_.printer))},
      {kPropertyPrinterHandle, VariantValue::Handle(pipeline.printer->handle())},
      {kPropertyUserSecurityToken, VariantValue::Handle(pipeline.token.handle())},
      {kPropertyJobId, VariantValue::UnsignedLong(kJobId)},
  };
  for (const auto& [name, value] : properties)
    pipeline.bag->AddProperty(name, &value.get());
}

// Each filter's StartOperation on a thread of its own. The first filter that ends
// wrongly ends the run. A filter's own end is judged before what it sent: its close
// reaches the next consumer only once it has returned well, so a filter that closed
// its writer and then failed, deleted the job or asked to stop is reported as such,
// never as the incomplete output it left, and the filters after it are stopped
// before they see the end of a job cut short.
std::optional<RunOutcome> PipelineRun::StartFilters(Pipeline& pipeline) {
  const size_t count = pipeline.stages.size();
  for (size_t i = 0; i < count; ++i) {
    FilterStage& stage = *pipeline.stages[i];
    PartQueue* input = pipeline.queues[i].get();
    StageOutput* output = pipeline.outputs[i].get();
    std::function<bool()> outputClosed;
    if (i + 1 < count) {
      QueueConsumer* next = pipeline.queueWriters[i + 1].get();
      outputClosed = [next] { return next->closed(); };
    } else {
      PackageConsumer* writer = pipeline.writer.get();
      outputClosed = [writer] { return writer->complete(); };
    }
    stage.Start([this, &stage, input, output, outputClosed](HRESULT result) {
      run_.NoteFilterResult(stage.name(), result);
      if (run_.stopped())
        return;
      std::string failure;
      if (FAILED(result)) {
        failure = "filter " + stage.name() + " failed";
      } else if (!input->endDelivered()) {
        failure = "filter " + stage.name() + " ended before it had read every part";
        result = E_FAIL;
      } else {
        // A close that fails has told the run why, through the writer's failure sink.
        if (FAILED(output->PassClose()) || outputClosed())
          return;
        failure = "filter " + stage.name() + " ended without completing its output";
        result = E_FAIL;
      }
      RunOutcome outcome = Failure(failure, result);
      outcome.filter = stage.name();
      run_.Stop(std::move(outcome));
    });
  }
  return std::nullopt;
}

// The reader hands every part to the first filter (or straight to the writer) on
// this thread, while the filters work on theirs; then every filter is waited for.
std::optional<RunOutcome> PipelineRun::PassParts(Pipeline& pipeline) {
  auto onReadFailure = [this](const std::string& message, HRESULT code) {
    StopForContent(message, code);
  };
  PackageProducer producer(pipeline.reader, onReadFailure, pipeline.progress.get(),
                           pipeline.jobTicket);
  IXpsDocumentConsumer* first =
      pipeline.stages.empty() ? static_cast<IXpsDocumentConsumer*>(pipeline.writer.get())
                              : static_cast<IXpsDocumentConsumer*>(pipeline.queueWriters[0].get());
  const HRESULT result = producer.Run(first);
  if (FAILED(result))
    run_.Stop(RunEnd::kFailed, result, "the reader could not pass every part on");
  for (auto& stage : pipeline.stages)
    stage->Join();
  return std::nullopt;
}

std::optional<RunOutcome> PipelineRun::CommitOutput(Pipeline& pipeline) {
  if (!pipeline.writer->complete())
    return Failure("the pipeline ended without a complete output", E_FAIL);
  try {
    pipeline.output->Sync();
    // From here the run is done: a signal that comes now no longer stops it, and
    // the filters, which have all ended, are not told to shut down.
    run_.SetStopHandler(nullptr);
    RunOutcome done;
    if (pipeline.reader->hasSignatures())
      done.notes.push_back("the signatures of " + options_.input + " were removed");
    if (!run_.Stop(done))
      return run_.outcome();
    pipeline.output->Commit();
    return done;
  } catch (const HostError& error) {
    return Failure(error.what(), error.code());
  }
}

void PipelineRun::StopForContent(const std::string& message, HRESULT code) {
  run_.Stop(RunEnd::kFailed, code, options_.input + ": " + message);
}

void PipelineRun::NoteTemporaryOutput(const std::string& path) {
  std::lock_guard<std::mutex> hold(lock_);
  temporaryOutput_ = path;
}

void PipelineRun::Interrupt(int signal) {
  // The wait runs beside the stop, so that a filter whose ShutdownOperation never
  // returns cannot hold the process either.
  std::thread deadline([this, signal] {
    std::unique_lock<std::mutex> hold(lock_);
    if (!ended_.wait_for(hold, kShutdownWait, [this] { return runEnded_; })) {
      hold.unlock();
      AbandonProcess(signal);
    }
  });
  RunOutcome interrupted = Ended(
      RunEnd::kInterrupted, std::string("interrupted by ") + SignalWatch::Name(signal), E_ABORT);
  interrupted.signal = signal;
  // When the run has just ended otherwise (the output is being moved into place, or a
  // failure is being reported), it ends as it is.
  run_.Stop(std::move(interrupted));
  deadline.join();
}

void PipelineRun::AbandonProcess(int signal) {
  std::lock_guard<std::mutex> hold(lock_);
  if (!temporaryOutput_.empty())
    unlink(temporaryOutput_.c_str());
  std::fprintf(stderr,
               "xpspipe: %s: interrupted by %s; a filter did not stop within %lld seconds; no "
               "output written\n",
               options_.input.c_str(), SignalWatch::Name(signal),
               static_cast<long long>(kShutdownWait.count()));
  std::fflush(stderr);
  _exit(128 + signal);
}

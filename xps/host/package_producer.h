// The start of the pipeline: hands the parts of the input package to the first
// consumer in order (the XPS document, the sequence, then each document and its
// pages), reading each page's markup as it goes, and closes the consumer after
// the last page.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "xps/host/package_reader.h"
#include "xps/host/part_factory.h"
#include "xps/host/progress_reporter.h"
#include "xps/platform/pipeline/xps_document_interfaces.h"

class PackageProducer {
 public:
  using FailureSink = PartFactory::FailureSink;

  PackageProducer(std::shared_ptr<const PackageReader> reader,
                  FailureSink onFailure,
                  ProgressReporter* progress,
                  std::optional<PartFactory::HeldTicket> jobTicket = std::nullopt);

  // Sends every part; the first failure ends the walk and is returned. A failure of
  // the package itself also goes to the sink with its message.
  HRESULT Run(IXpsDocumentConsumer* consumer);

 private:
  HRESULT SendAll(IXpsDocumentConsumer* consumer);
  void Report(const std::string& what, const std::string& name);

  std::shared_ptr<const PackageReader> reader_;
  FailureSink onFailure_;
  ProgressReporter* progress_;
  std::optional<PartFactory::HeldTicket> jobTicket_;
  PartFactory factory_;
};

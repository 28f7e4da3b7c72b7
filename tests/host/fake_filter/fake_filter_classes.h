// The classes of the fake filter library: one class ID per behaviour the host
// must handle.
#pragma once

namespace fake_filter {

// Every part passed on unchanged; checks the property bag first.
inline constexpr char kPassThrough[] = "{0F0F0001-0000-4000-8000-000000000001}";
// Replaces every page by a new page made with GetNewEmptyPart under a bare name,
// with the markup, resources and ticket of the old one.
inline constexpr char kRenamePages[] = "{0F0F0001-0000-4000-8000-000000000002}";
// At the first page, asks the pipeline to shut down with E_FAIL.
inline constexpr char kRequestShutdown[] = "{0F0F0001-0000-4000-8000-000000000003}";
// At the first page, drains the parts and shuts down with the print-cancelled code.
inline constexpr char kCancel[] = "{0F0F0001-0000-4000-8000-000000000004}";
// At the first page, deletes the running job through the spooler.
inline constexpr char kDeleteJob[] = "{0F0F0001-0000-4000-8000-000000000005}";
// StartOperation fails at once, without touching its reader or writer.
inline constexpr char kFailStart[] = "{0F0F0001-0000-4000-8000-000000000006}";
// Passes the parts on up to the first page, then closes its writer and returns S_OK.
inline constexpr char kEndEarly[] = "{0F0F0001-0000-4000-8000-000000000007}";
// Deletes a job of another id: the spooler refuses, the filter goes on passing through.
inline constexpr char kDeleteOtherJob[] = "{0F0F0001-0000-4000-8000-000000000008}";

// At the first page, waits until ShutdownOperation is called, then ends.
inline constexpr char kWaitForShutdown[] = "{0F0F0001-0000-4000-8000-000000000009}";
// At the first page, stops for good, whatever the pipeline asks.
inline constexpr char kIgnoreShutdown[] = "{0F0F0001-0000-4000-8000-00000000000A}";
// At the first page, closes its writer without sending the page, then deletes the
// job: a filter whose loop closes its writer before it reports its failure.
inline constexpr char kCloseThenDelete[] = "{0F0F0001-0000-4000-8000-00000000000B}";
// Passes the first page on, then at the second waits as kWaitForShutdown does: a run
// whose output is being written.
inline constexpr char kWaitAtSecondPage[] = "{0F0F0001-0000-4000-8000-00000000000C}";

// The modes that wait create the file this variable names once they wait, so that a
// test knows the run is in mid-job.
inline constexpr char kReadyFileVariable[] = "XPS_FAKE_FILTER_READY";

}  // namespace fake_filter

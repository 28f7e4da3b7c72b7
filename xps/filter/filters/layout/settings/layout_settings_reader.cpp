#include "xps/filter/filters/layout/settings/layout_settings_reader.h"

#include <utility>

#include "xps/filter/filters/layout/settings/on_off_features.h"
#include "xps/filter/filters/layout/settings/parse_page_list.h"
#include "xps/filter/framework/exception.h"
#include "xps/filter/framework/result_codes.h"
#include "xps/filter/printticket/binding_feature.h"
#include "xps/filter/printticket/option_text.h"
#include "xps/filter/printticket/per_page_reader.h"
#include "xps/filter/printticket/sort_per_page_list.h"
#include "xps/filter/printticket/ticket_keywords.h"
#include "xps/filter/printticket/ticket_reader.h"

namespace {

bool IsBookletDuplex(int32_t type) {
  return type == kDuplexBooklet || type == kDuplexBookletNoreduction;
}

// The input tray: an unlisted tray stands when the device names it; otherwise it makes
// the read fail. Any other failure is no tray choice at all, so no device tray name of an
// earlier page is kept either.
HRESULT ReadInputTray(CXDTicketReader& reader, CXDTraySetting* tray) {
  const HRESULT hr = reader.GetInputTray(tray);
  if (SUCCEEDED(hr))
    return hr;
  if (hr == E_INVALIDARG) {
    if (tray->deviceTrayName.IsEmpty())
      return kNotFound;
    tray->trayIndex = 0;
    return S_OK;
  }
  *tray = CXDLayoutSettings::NoInputTray();
  return S_OK;
}

void ReadBinding(IXMLDOMDocument2* ticket, const WCHAR* keyword, CXDBindingSetting* binding) {
  CXDBindingFeature feature(ticket, keyword);
  if (FAILED(feature.GetValue(binding)))
    binding->side = kBindingSideAuto;
}

HRESULT ReadPageSettings(IXMLDOMDocument2* ticket,
                         CXDTicketReader& reader,
                         CXDLayoutSettings* settings) {
  RETURN_IF_FAILED(reader.ReadPaperSizes(&settings->paperSizes));
  RETURN_IF_FAILED(reader.GetPaperOrientation(&settings->orientation));
  if (!settings->paperSizes.output.IsValid())
    return kNotFound;
  if (FAILED(reader.GetNin1(&settings->nin1)))
    settings->nin1.enabled = 0;
  if (FAILED(reader.GetOutputTray(&settings->outputTray)))
    settings->outputTray = 0;
  if (FAILED(reader.GetRotate180(&settings->rotate180)))
    settings->rotate180 = 0;
  if (FAILED(reader.GetMediaType(&settings->mediaType)))
    settings->mediaType = 0;
  if (FAILED(reader.GetDuplexType(&settings->duplex)))
    settings->duplex = CXDDuplexTypeSetting();
  ReadBinding(ticket, kPageZOdmBindingForFilter, &settings->bindingForFilter);
  ReadBinding(ticket, kPageZOdmBinding, &settings->binding);
  const HRESULT tray = ReadInputTray(reader, &settings->inputTray);
  if (FAILED(tray))
    return tray;
  settings->Normalize();
  return tray;
}

// A cover the filter makes is read from the ticket; one the device prints is not. A cover
// on a tray outside the table stays only when the device names the tray.
using CoverPrintGetter = HRESULT (CXDTicketReader::*)(CXDBstrValue*);
template <class CoverRecord>
void ReadCover(CXDTicketReader& reader,
               CoverPrintGetter devicePrint,
               HRESULT (CXDTicketReader::*getCover)(CoverRecord*),
               CoverRecord* record,
               CXDCoverSide* cover) {
  CXDBstrValue device;
  HRESULT last = (reader.*devicePrint)(&device);
  if (SUCCEEDED(last) && IsNotPrinter(device.Text()))
    last = (reader.*getCover)(record);
  if (last == E_INVALIDARG && cover->tray.deviceTrayName.IsEmpty())
    cover->on = 0;
}

void ReadCombination(IXMLDOMDocument2* ticket, CXDLayoutJobState* job) {
  CXDCombinationFeature feature(ticket);
  CXDCombinationSetting combination;
  if (SUCCEEDED(feature.GetCombination(&combination))) {
    job->combinationOn = combination.on == 1;
    job->fourRepeat = combination.type == kCombination4Repeat;
  } else {
    combination = CXDCombinationSetting();
  }
  job->combination.emplace(&combination);
}

void ReadChapters(IXMLDOMDocument2* ticket, CXDLayoutJobState* job) {
  CXDChapterFeature feature(ticket);
  CXDOptionText chapter;
  if (FAILED(feature.GetChapter(&chapter)))
    chapter.Reset();
  if (chapter.option != 1)
    return;
  CXDPageSet pages;
  const HRESULT hr = ParsePageList(chapter.text.Text(), &pages);
  if (hr == E_INVALIDARG)
    chapter.Reset();
  else if (SUCCEEDED(hr))
    job->chapterSheets.InsertAll(pages);
}

// The chapter starts a per-page entry makes: after each blank page; and at each run of
// printed pages that must start a front side, and after it.
void AddChapterMarks(const CXDPerPageEntry& entry,
                     const CXDPageSet& pages,
                     int32_t duplexType,
                     CXDPageSet* chapters) {
  constexpr uint32_t kLast = UINT32_MAX;
  const bool marksRuns = entry.mode == kPerPageModePrintDuplex ||
                         (entry.mode == kPerPageModePrint && duplexType == kDuplexDuplex);
  for (const auto& [first, last] : pages.GetRuns()) {
    if (entry.mode == kPerPageModeBlank) {
      if (first != kLast)
        chapters->InsertRange(first + 1, last == kLast ? kLast : last + 1);
    } else if (marksRuns) {
      chapters->Insert(first);
      if (last != kLast)
        chapters->Insert(last + 1);
    }
  }
}

// Applies the list to copies of the job's sheet sets and keeps them on success.
HRESULT ApplyEntries(const CXDPerPageSettings& list, int32_t duplexType, CXDLayoutJobState* job) {
  CXDPageSet chapters = job->chapterSheets;
  CXDPageSet simplex = job->simplexSheets;
  CXDPageSet duplex = job->duplexSheets;
  HRESULT result = S_OK;
  for (const auto& entry : list.entries) {
    CXDPageSet pages;
    const HRESULT hr = ParsePageList(entry->pageNumberText.Text(), &pages);
    if (hr == E_INVALIDARG) {
      result = S_FALSE;
      continue;
    }
    RETURN_IF_FAILED(hr);
    if (pages.IsEmpty() || (entry->tab != nullptr && pages.Count() > 1))
      continue;
    AddChapterMarks(*entry, pages, duplexType, &chapters);
    if (entry->mode == kPerPageModePrintSimplex) {
      simplex.InsertAll(pages);
      duplex.EraseAll(pages);
    } else if (entry->mode == kPerPageModePrintDuplex) {
      duplex.InsertAll(pages);
      simplex.EraseAll(pages);
    }
  }
  job->chapterSheets = std::move(chapters);
  job->simplexSheets = std::move(simplex);
  job->duplexSheets = std::move(duplex);
  return result;
}

HRESULT ReadPerPageList(IXMLDOMDocument2* ticket, CXDPerPageSettings* list) {
  CXDPerPageReader reader(ticket);
  RETURN_IF_FAILED(reader.GetPerPageSetting(list));
  if (list->on != 1)
    return S_OK;
  return reader.ReadListElements(&list->entries);
}

void ApplyPerPageSettings(IXMLDOMDocument2* ticket,
                          const CXDLayoutSettings& settings,
                          CXDLayoutJobState* job) {
  CXDPerPageSettings list;
  if (FAILED(ReadPerPageList(ticket, &list)) || list.on != 1)
    return;
  if (SUCCEEDED(SortPerPageList(&list)))
    ApplyEntries(list, settings.duplex.type, job);
}

void DecideFitToOutputOf(const CXDLayoutSettings&, CXDLayoutJobState* job) {
  // Fitting pages to the output paper belongs to another device model.
  job->fitToOutput = false;
}

// The choices only the job ticket makes. The running result is S_OK.
HRESULT ReadJobSettings(IXMLDOMDocument2* ticket,
                        CXDTicketReader& reader,
                        CXDLayoutSettings* settings,
                        CXDLayoutJobState* job) {
  CXDCoverSettings& covers = settings->covers;
  ReadCover(reader, &CXDTicketReader::GetFeatureFCoverPrint, &CXDTicketReader::GetFrontCover,
            &covers.front, &covers.front);
  ReadCover(reader, &CXDTicketReader::GetFeatureBCoverPrint, &CXDTicketReader::GetBackCover,
            &covers, &covers.back);
  reader.GetImageShiftPrint(&settings->imageShiftPrint);
  const CXDNin1Setting& nin1 = settings->nin1;
  if (IsBookletDuplex(settings->duplex.type) ||
      (nin1.enabled != 0 && nin1.type == kNin1TypeBooklet)) {
    if (SUCCEEDED(reader.GetFeatureBookletPrint(&settings->bookletPrint)) &&
        !IsNotPrinter(settings->bookletPrint.Text())) {
      job->halfPaperOutput = true;
    }
  }
  ReadCombination(ticket, job);
  CXDAdhesiveBindFeature adhesiveBind(ticket);
  adhesiveBind.GetValue(&settings->adhesiveBind);
  ReadChapters(ticket, job);
  ApplyPerPageSettings(ticket, *settings, job);
  DecideFitToOutputOf(*settings, job);
  return S_OK;
}

// The job's choices that the rules after the reads take: all that a read after the job's
// reads of the job state, beside the half-paper flag.
struct JobChoices {
  // The job has a combination and it is on.
  bool combined = false;
  bool fourRepeat = false;
};

JobChoices ChoicesOf(const CXDLayoutJobState& job) {
  JobChoices choices;
  choices.combined = job.combination.has_value() && job.combinationOn;
  choices.fourRepeat = job.fourRepeat;
  return choices;
}

// The booklet, half-paper and image shift rules after the reads; *halfPaperOutput is the
// job's flag, which page reads may change too.
HRESULT FinishSettings(CXDTicketReader& reader,
                       const JobChoices& job,
                       HRESULT result,
                       CXDLayoutSettings* settings,
                       bool* halfPaperOutput) {
  settings->NormalizeBookletNup();
  const bool noReduction = settings->duplex.type == kDuplexBookletNoreduction;
  if (noReduction || settings->adhesiveBind != 0 || job.combined)
    *halfPaperOutput = settings->paperSizes.paperSizeTwice == 0;
  if (*halfPaperOutput) {
    CXDPaperSize paper;
    RETURN_IF_FAILED(job.fourRepeat ? reader.ReadOutputQuarterPaperSize(&paper)
                                    : reader.ReadOutputHalfPaperSize(&paper));
    if (!paper.IsValid())
      return kNotFound;
    settings->paperSizes.output = std::move(paper);
  }
  if (*halfPaperOutput || noReduction) {
    // The device makes the booklet of the reduced pages.
    if (settings->duplex.type != kDuplexSimplex)
      settings->duplex.type = kDuplexDuplex;
    if (settings->nin1.type == kNin1TypeBooklet)
      settings->nin1.enabled = 0;
  }
  if (IsNotPrinter(settings->imageShiftPrint.Text())) {
    if (FAILED(reader.GetImageShift(&settings->imageShift))) {
      settings->imageShift.on = 0;
      result = S_FALSE;
    }
  } else {
    settings->imageShift.on = 0;
    result = S_FALSE;
  }
  settings->Normalize();
  return result;
}

}  // namespace

HRESULT CXDLayoutSettingsReader::ReadLayoutSettings(IXMLDOMDocument2* ticket) {
  return Read(ticket, true);
}

HRESULT CXDLayoutSettingsReader::ReadLayoutSettings(IXMLDOMDocument2* ticket,
                                                    const CXDTicketContentId& content) {
  if (ticket == nullptr)
    return E_POINTER;
  // The job's read sets the job state: it is never answered from the memo.
  if (!job_.sequenceSeen || !content.IsKnown())
    return ReadLayoutSettings(ticket);
  CXDSettingsReadMemo::Start start;
  try {
    start.content = content;
    start.settings = current_;
    start.halfPaperOutput = job_.halfPaperOutput;
    const JobChoices choices = ChoicesOf(job_);
    start.combined = choices.combined;
    start.fourRepeat = choices.fourRepeat;
    if (const CXDSettingsReadMemo::Outcome* known = memo_.Find(start)) {
      CXDLayoutSettings settings = known->settings;  // a copy that fails changes nothing
      current_ = std::move(settings);
      job_.halfPaperOutput = known->halfPaperOutput;
      return known->result;
    }
  } catch (...) {
    return HresultFromCaughtException();
  }
  const HRESULT hr = ReadLayoutSettings(ticket);
  // Only a read that succeeded is kept: a failure may be one of the moment (memory).
  if (SUCCEEDED(hr)) {
    try {
      CXDSettingsReadMemo::Outcome outcome;
      outcome.settings = current_;
      outcome.halfPaperOutput = job_.halfPaperOutput;
      outcome.result = hr;
      memo_.Remember(start, outcome);
    } catch (...) {
      // Not kept: a later read of the same start reads the ticket.
    }
  }
  return hr;
}

HRESULT CXDLayoutSettingsReader::ReadPageLayoutSettings(IXMLDOMDocument2* ticket) {
  return Read(ticket, false);
}

HRESULT CXDLayoutSettingsReader::Read(IXMLDOMDocument2* ticket, bool allSettings) {
  if (ticket == nullptr)
    return E_POINTER;
  try {
    CXDTicketReader reader(ticket);
    CXDLayoutSettings settings = current_;
    HRESULT hr = ReadPageSettings(ticket, reader, &settings);
    RETURN_IF_FAILED(hr);
    if (allSettings) {
      hr = ReadMoreSettings(ticket, reader, &settings, hr);
      RETURN_IF_FAILED(hr);
    }
    current_ = std::move(settings);
    return hr;
  } catch (...) {
    return HresultFromCaughtException();
  }
}

HRESULT CXDLayoutSettingsReader::ReadMoreSettings(IXMLDOMDocument2* ticket,
                                                  CXDTicketReader& reader,
                                                  CXDLayoutSettings* settings,
                                                  HRESULT hr) {
  if (FAILED(reader.GetScaling(&settings->scaling)))
    settings->scaling.manual = 0;
  if (FAILED(reader.GetBindShift(&settings->bindShift)))
    settings->bindShift.on = 0;
  if (!job_.sequenceSeen) {
    // The job ticket: its choices go to a copy of the job state, kept on success.
    CXDLayoutJobState job = job_;
    hr = ReadJobSettings(ticket, reader, settings, &job);
    hr = FinishSettings(reader, ChoicesOf(job), hr, settings, &job.halfPaperOutput);
    RETURN_IF_FAILED(hr);
    job_ = std::move(job);
    return hr;
  }
  bool halfPaperOutput = job_.halfPaperOutput;
  hr = FinishSettings(reader, ChoicesOf(job_), hr, settings, &halfPaperOutput);
  RETURN_IF_FAILED(hr);
  job_.halfPaperOutput = halfPaperOutput;
  return hr;
}

HRESULT CXDLayoutSettingsReader::ReadPerPageSettings(IXMLDOMDocument2* ticket,
                                                     CXDPerPageSettings* list) {
  if (ticket == nullptr || list == nullptr)
    return E_POINTER;
  try {
    return ReadPerPageList(ticket, list);
  } catch (...) {
    return HresultFromCaughtException();
  }
}

HRESULT CXDLayoutSettingsReader::ApplyPerPageList(const CXDPerPageSettings* list) {
  if (list == nullptr)
    return E_POINTER;
  try {
    return ApplyEntries(*list, current_.duplex.type, &job_);
  } catch (...) {
    return HresultFromCaughtException();
  }
}

HRESULT CXDLayoutSettingsReader::DecideFitToOutput(const CXDLayoutSettings& settings) {
  DecideFitToOutputOf(settings, &job_);
  return S_OK;
}

// What the module keeps from load to unload: its instance, the dialog's brush, the file last
// examined and the values its information dialog shows.
#pragma once

#include <cstdint>
#include <string>

#include "platform/types.h"
#include "project_records.h"

struct InfoBoxState {
  uint32_t fileSize;
  uint16_t fileDate;
  uint16_t fileTime;
  uint32_t version;  // high word major, low word minor
  uint16_t headWord8;
  uint16_t headWord10;
  ProjectInfoChunk settings;
  char subject[128];
  char description[513];
};

struct ModuleState {
  HINSTANCE instance = nullptr;
  HBRUSH lightGrayBrush = nullptr;
  // The whole name: a name cut short would make the attribute text describe another file.
  std::string currentFile;
  InfoBoxState infoBox{};
};

ModuleState& Module();

// The kind of every report the module makes.
constexpr int16_t kReportKind = 1;

// Where a report comes from.
constexpr int16_t kLocationOpen = 1;
constexpr int16_t kLocationFormat = 2;
constexpr int16_t kLocationContents = 3;

// Loads the message and hands it to the utility library's error report.
void ReportError(UINT messageId, int16_t kind, int16_t location);

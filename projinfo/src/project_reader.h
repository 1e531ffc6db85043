// The readers of both project file layouts. Each opens the file by name for itself (reading,
// sharing allowed) and closes it before it returns; only a thumbnail block outlives a call.
//
// Thumbnails are returned as the locked address of a block of movable, zero-filled global
// memory holding a packed DIB; the caller unlocks and frees it through GlobalHandle.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/mmio.h"
#include "project_records.h"
#include "riff_chunk.h"

// Opens a project file for reading with sharing allowed; null when it cannot be opened.
HMMIO OpenProjectFile(const char* file);

// Recognition: 1 for a project file of either layout, else PRJ_ERR_OPEN or PRJ_ERR_FORMAT.
int16_t ProbeProject(const char* file);
int16_t CheckOldProject(const char* file);
int16_t CheckRiffProject(const char* file);

// The fixed-header layout.
int16_t ReadOldHeaderBlock(HMMIO file, OldProjectHeader& header);
int16_t ReadOldHeader(const char* file, OldProjectHeader& header);
int16_t OldHeaderToHead(ProjectHeadChunk& head, const OldProjectHeader& header);
uint8_t* ReadOldPreview(const char* file);
uint8_t* ReadOldPreviewBlock(HMMIO file, uint32_t offset, uint32_t* size,
                             const OldProjectHeader& header);

// The RIFF layout, inside the descended form. Text buffers are kRiffTextSize bytes each.
constexpr uint32_t kRiffTextSize = 256;
int16_t ReadHeadList(HMMIO file, const RiffChunk& form, ProjectHeadChunk* head,
                     ProjectInfoChunk* info);
int16_t ReadInfoList(HMMIO file, const RiffChunk& form, char* subject, char* description);
int16_t ReadRiffContents(HMMIO file, const RiffChunk& form, ProjectHeadChunk* head,
                         ProjectInfoChunk* info, char* subject, char* description);
uint8_t* ReadRiffPreview(const char* file);

// What a caller gets of a project: 1 when the contents were read, 0 when the file was
// recognised but its contents were not, or a negative code. Every output may be null; the
// subject takes 128 bytes, the description 512.
constexpr uint32_t kSubjectLimit = 127;
constexpr uint32_t kDescriptionLimit = 511;
int16_t ReadProjectInfo(const char* file, uint32_t* length, ProjectHeadChunk* head,
                        ProjectInfoChunk* info, char* subject, char* description);
uint8_t* ReadProjectPreview(const char* file);

// The work behind each export: formats, file information, thumbnail, attribute text, opening a
// file and the information box.
#pragma once

#include "projinfo/mio_api.h"

int16_t EnumFormats(int16_t index, MioFormatInfo* info);
int16_t GetFileInfo(const char* file, MioFileInfo* info);
HGLOBAL ReadThumbnail(const char* file);
int16_t GetAttrText(uint16_t* size, char* text);
int16_t PlayViewFile(HWND owner, const char* file);
int16_t ShowInfoBox(HWND owner, const char* file);

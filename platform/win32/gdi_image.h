#pragma once

#include "platform/win32/gdi.h"

namespace win32 {

// Saves a 32-bit bitmap as PNG, JPEG or BMP, by the path's extension in any case. False unless the whole
// file was written; with another extension no file is touched.
bool SaveImage(HBITMAP bitmap, const char* path);

}  // namespace win32

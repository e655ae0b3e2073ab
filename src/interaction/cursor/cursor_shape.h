#pragma once

#include "platform/win32/cursor.h"
#include "t120/communication/h/cursor_pdus.h"

// The platform's cursor in the terms of the messages.

SsCursorType SsCursorTypeOf(const CURSORINFO& stCursor);

// Copies the cursor's picture into the message, and deletes its two bitmaps whatever the result.
// SS_ERR_FAILED when they cannot be read or are larger than a message may carry.
SsErrorCode SsTakeCursorBitmap(const ICONINFO& stIcon, CSsSharerCursorBitmapPDUSignal& pdu);

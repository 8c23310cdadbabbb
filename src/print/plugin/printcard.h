#pragma once

#include "print/printjob.h"

class QPagedPaintDevice;

namespace reader {

// Whether `job` is the emergency card, which printCard() prints instead of pages of text.
bool isCardJob(const PrintJob &job);

// Prints the emergency card `job` (cardJob()) on one page of `device`, for the wall: black on
// white, every text 12 pt or larger and the phone numbers larger still, each section in a box,
// and at the foot the program, its version and the topics that say more. On a page too small for
// it (smaller than A4 or Letter) the whole card is made smaller to keep it on one page.
// Throws platform::Exception when the card cannot be read or the device cannot be painted on.
void printCard(const PrintJob &job, QPagedPaintDevice *device);

} // namespace reader

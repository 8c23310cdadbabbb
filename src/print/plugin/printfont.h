#pragma once

#include <QFont>
#include <QStringView>

class QRawFont;

namespace reader {

// The face printed text is set in. A PDF's text layer names each glyph by the first character in
// the font's map that has it, so in a face that gives a Kangxi radical (U+2F00 on) the glyph of a
// common ideograph, text set in it reads back as radicals (火 as ⽕) when copied or searched.
// The first face that holds every character of `text` and reads each one back unchanged is
// chosen, WenQuanYi Micro Hei first; with none, WenQuanYi Micro Hei or what stands in for it.
QFont printFont(QStringView text);

// Whether every character of `text` but blanks has a glyph in `font` that no earlier character of
// the font's map shares.
bool readsBackUnchanged(const QRawFont &font, QStringView text);

} // namespace reader

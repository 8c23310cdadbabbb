#pragma once

#include <QString>
#include <QStringView>

namespace reader {

// What the speech engine is given for a sentence of the pane, so that a listener hears what a
// reader sees:
// - a number one dials (110, 119, 120, 122, 12110 and 12110 with an area code behind it, 12395,
//   other hotlines and telephone numbers) digit by digit, 1 as 幺 ("幺幺零"), as it is said in
//   China; every voice would otherwise read 12110 as a quantity (一万两千一百一十), which no one
//   can dial. Quantities stay as they are (5到6厘米, 每分钟100到120次, 15分钟).
// - Latin letters one by one ("AED" -> "A E D"), never as an English word, which a Mandarin
//   voice reads with another language's rules or not at all.
// - a line break inside the sentence joins the lines (the pane's text keeps its lines): a break
//   is no pause.
// Full-width digits and letters count as their ASCII forms. The pane's text is not changed.
QString spokenText(QStringView sentence);

} // namespace reader

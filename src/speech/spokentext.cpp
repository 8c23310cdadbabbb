#include "speech/spokentext.h"

#include <QRegularExpression>

namespace reader {

namespace {

bool isLineBreak(QChar c)
{
    return c == u'\n' || c == u'\r' || c == u'\u2029' || c == u'\u2028';
}

bool isSpace(QChar c)
{
    return c.isSpace() || c == u'\u3000';
}

// Full-width digits and letters as their ASCII forms, one for one, so positions stay.
QChar narrow(QChar c)
{
    const char16_t u = c.unicode();
    if ((u >= u'０' && u <= u'９') || (u >= u'Ａ' && u <= u'Ｚ') || (u >= u'ａ' && u <= u'ｚ'))
        return QChar(char16_t(u - 0xFEE0));
    return c;
}

bool isAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

bool isAsciiLetter(QChar c)
{
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}

// Chinese script and its punctuation: no space is heard between two of them.
bool isWide(QChar c)
{
    return c.unicode() >= 0x2E80;
}

// Hotlines and telephone numbers by their shape alone: the three-digit emergency and service
// numbers (110 police, 119 fire, 120 ambulance, 122 traffic, 112, 114), the five-digit public
// hotlines (12110 the police's text line, 12395 rescue at sea, 12345, ...) and 12110 with an
// area code behind it, the 95xxx and 96xxx service lines, 400/800 lines, mobile numbers and
// numbers with an area code.
bool looksDialled(QStringView digits)
{
    static const QRegularExpression shape(QStringLiteral(
        "^(?:11[0249]|12[02]|12\\d{3}|12110\\d{3,4}|9[56]\\d{3}|[48]00\\d{7}|1[3-9]\\d{9}|"
        "0\\d{9,11})$"));
    return shape.match(digits).hasMatch();
}

// Words right before a number that make it one to dial, whatever its shape.
bool afterDialWord(QStringView before)
{
    static const QRegularExpression cue(QStringLiteral(
        "(?:拨打|拨|打|呼叫|电话|热线|号码|短信到|发到|发送到|报警)[：:（(\\s]*$"));
    return cue.match(before).hasMatch();
}

// What follows a quantity: a unit or a measure word.
bool isUnit(QChar c)
{
    static const QString units = QStringLiteral(
        "次个人名位米厘毫公千万亿克斤两升分秒小时天周年月日号岁元块角度层楼条辆台件张只倍里%％");
    return units.contains(c);
}

bool isRangeMark(QChar c)
{
    return c == u'到' || c == u'至' || c == u'~' || c == u'～' || c == u'-' || c == u'—' ||
           c == u'－';
}

// Whether the digits at [start, end) of `text` are a number one dials rather than a quantity.
bool isDialled(QStringView text, qsizetype start, qsizetype end)
{
    // 100到120次, 第120: quantities, whatever their shape.
    if (end < text.size() && isUnit(text[end]))
        return false;
    if (end + 1 < text.size() && text[end] == u'.' && isAsciiDigit(text[end + 1]))
        return false; // 2.5
    if (end + 1 < text.size() && isRangeMark(text[end]) && isAsciiDigit(text[end + 1]))
        return false;
    if (start >= 1 && text[start - 1] == u'第')
        return false;
    if (start >= 2 && isRangeMark(text[start - 1]) && isAsciiDigit(text[start - 2]))
        return false;
    const QStringView digits = text.sliced(start, end - start);
    const qsizetype from = std::max<qsizetype>(0, start - 8);
    return looksDialled(digits) ||
           (digits.size() >= 3 && afterDialWord(text.sliced(from, start - from)));
}

// Digit by digit; in a number one dials 1 is 幺, which cannot be heard as 七 over a phone.
void appendDigitByDigit(QStringView digits, bool dialled, QString &out)
{
    static const char16_t names[] = u"零一二三四五六七八九";
    for (const QChar digit : digits)
        out.append(dialled && digit == u'1' ? QChar(u'幺') : QChar(names[digit.unicode() - u'0']));
}

void appendSpaceIfNeeded(QString &out)
{
    if (!out.isEmpty() && !isSpace(out.back()) && !isWide(out.back()))
        out.append(u' ');
}

} // namespace

QString spokenText(QStringView sentence)
{
    QString text;
    text.reserve(sentence.size());
    for (const QChar c : sentence)
        text.append(narrow(c));

    QString out;
    out.reserve(text.size() + text.size() / 4);
    for (qsizetype i = 0; i < text.size();) {
        const QChar c = text[i];
        if (isLineBreak(c)) {
            // The lines join; only between Latin words or numbers is a space heard.
            qsizetype next = i;
            while (next < text.size() && isSpace(text[next]))
                ++next;
            if (next < text.size() && !isWide(text[next]))
                appendSpaceIfNeeded(out);
            i = next;
        } else if (isAsciiDigit(c)) {
            qsizetype end = i;
            while (end < text.size() && isAsciiDigit(text[end]))
                ++end;
            const QStringView digits = QStringView(text).sliced(i, end - i);
            if (isDialled(text, i, end)) {
                appendDigitByDigit(digits, true, out);
            } else {
                if (!out.isEmpty() && isAsciiLetter(out.back()))
                    out.append(u' ');
                out.append(digits);
                // 2.5 is 二点五, its decimals digit by digit: espeak-ng drops the point.
                if (end + 1 < text.size() && text[end] == u'.' && isAsciiDigit(text[end + 1])) {
                    out.append(u'点');
                    const qsizetype decimals = ++end;
                    while (end < text.size() && isAsciiDigit(text[end]))
                        ++end;
                    appendDigitByDigit(QStringView(text).sliced(decimals, end - decimals), false,
                                       out);
                }
            }
            i = end;
        } else if (isAsciiLetter(c)) {
            appendSpaceIfNeeded(out);
            qsizetype end = i;
            for (; end < text.size() && isAsciiLetter(text[end]); ++end) {
                if (end > i)
                    out.append(u' ');
                out.append(text[end].toUpper());
            }
            if (end < text.size() && !isWide(text[end]) && !isSpace(text[end]))
                out.append(u' ');
            i = end;
        } else {
            out.append(c);
            ++i;
        }
    }
    return out;
}

} // namespace reader

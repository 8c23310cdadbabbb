#include "print/plugin/printfont.h"

#include "print/plugin/bundledfonts.h"

#include <QFontDatabase>
#include <QHash>
#include <QList>
#include <QRawFont>
#include <QSet>

namespace reader {

namespace {

// Faces to try, in order: WenQuanYi Micro Hei maps no radicals; the others are the usual CJK faces
// of Linux and Windows desktops, taken when they pass the check.
const char16_t *const kPreferredFaces[] = {
    u"WenQuanYi Micro Hei", u"Microsoft YaHei",    u"SimHei",       u"SimSun",
    u"Noto Sans CJK SC",    u"Source Han Sans SC", u"Noto Sans SC",
};

// The first character of the Basic Multilingual Plane that the font maps to each glyph: what the
// PDF writer names the glyph by.
QHash<quint32, char16_t> firstCharacterOfGlyphs(const QRawFont &font)
{
    QList<QChar> characters;
    characters.reserve(0x10000);
    for (char32_t code = 1; code < 0x10000; ++code) {
        if (!QChar::isSurrogate(code))
            characters.append(QChar(char16_t(code)));
    }
    QList<quint32> glyphs(characters.size());
    int count = int(glyphs.size());
    font.glyphIndexesForChars(characters.constData(), int(characters.size()), glyphs.data(),
                              &count);

    QHash<quint32, char16_t> first;
    for (qsizetype i = 0; i < count; ++i) {
        if (glyphs[i] != 0 && !first.contains(glyphs[i]))
            first.insert(glyphs[i], characters[i].unicode());
    }
    return first;
}

} // namespace

bool readsBackUnchanged(const QRawFont &font, QStringView text)
{
    if (!font.isValid())
        return false;
    QSet<char16_t> characters;
    for (const QChar character : text) {
        // Blanks and line ends are not glyphs of the text layer (a blank may share the tab's).
        if (!character.isSpace() && !character.isSurrogate())
            characters.insert(character.unicode());
    }
    const QHash<quint32, char16_t> first = firstCharacterOfGlyphs(font);
    for (const char16_t character : std::as_const(characters)) {
        const QChar one(character);
        quint32 glyph = 0;
        int count = 1;
        if (!font.glyphIndexesForChars(&one, 1, &glyph, &count) || glyph == 0 ||
            first.value(glyph) != character)
            return false;
    }
    return true;
}

QFont printFont(QStringView text)
{
    // Each candidate as the font system resolves it for Chinese text (a face that is not installed
    // resolves to another, which is then what is checked); then every other Chinese face.
    // A deployed program may carry the preferred face itself (Windows does not have it).
    platform::addBundledFonts();
    QStringList candidates;
    for (const char16_t *name : kPreferredFaces)
        candidates.append(QString::fromUtf16(name));
    candidates += QFontDatabase::families(QFontDatabase::SimplifiedChinese);
    for (const QString &family : std::as_const(candidates)) {
        const QFont font(family);
        if (readsBackUnchanged(QRawFont::fromFont(font, QFontDatabase::SimplifiedChinese), text))
            return font;
    }
    return QFont(candidates.constFirst());
}

} // namespace reader

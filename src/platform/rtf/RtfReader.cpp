/*
 * Turns RTF tokens into an RtfContent: paragraphs with their runs, tables with rows and nested
 * tables, list references and pictures. read feeds each token from RtfTokenizer to handle, which
 * works on a stack of GroupState entries: an opening brace pushes a copy of the current state and
 * a closing brace pops it, so character, paragraph and destination settings revert when their
 * group ends. Control words are looked up in one table merged from the destination, character,
 * underline, border and handler tables. Text bytes are buffered until some other token comes, then
 * decoded with the current font's code page. Paragraph, cell and row ends move the gathered
 * paragraph into the current cell, row or block.
 */
#include "platform/rtf/RtfReader.h"

#include "platform/Czcionki.h"
#include "platform/CzytnikObrazow.h"
#include "platform/rtf/RamkiAkapitu.h"
#include "platform/rtf/Rtf.h"

#include <QBuffer>
#include <QImageReader>
#include <QRegularExpression>
#include <QTextImageFormat>

#include <algorithm>
#include <utility>

namespace
{

// One inch, 1440 twips, becomes 96 pixels.
constexpr double TwipsPerPixel = 15.0;
constexpr qsizetype MaxDepth = 500;
// Lengths in twips are kept within 22 inches, the widest page Word knows, so
// that sums and differences of them stay far from overflowing.
constexpr int MaxTwips = 31680;
// The largest font Word knows, 1638 points, in half points.
constexpr int MaxHalfPoints = 3276;
// Border widths are clamped to this; \brsp is clamped to four times it.
constexpr int MaxBorderTwips = 255;
// A border given a style but no width is drawn half a point wide.
constexpr int DefaultBorderTwips = 10;
constexpr double TwipsPerPoint = 20.0;
// Picture scales are percentages, so this allows at most a hundredfold enlargement.
constexpr int MaxPictureScale = 10000;
constexpr qsizetype MaxTabStops = 64;
constexpr int MaxTabTwips = 31680;
// Names of fonts the machine lacks that one text may have looked up; the
// rest are shown in the default family straight away.
constexpr int MaxFontQuestions = 64;
// Tables inside tables: Word draws no more than a few levels; deeper ones
// are read as the deepest of these.
constexpr int MaxTableLevel = 16;

// Clamps signed lengths such as indents, \trleft, \sl and shape edges: 40000 becomes 31680.
int length(int twips)
{
    return qBound(-MaxTwips, twips, MaxTwips);
}

// Clamps lengths that cannot be negative, such as space before and after, \trgaph, padding and
// picture goal sizes: -50 becomes 0.
int spacing(int twips)
{
    return qBound(0, twips, MaxTwips);
}

// RTF toggles: \b alone or \b1 turns a property on, \b0 turns it off.
bool isOn(int param, bool hasParam)
{
    return !hasParam || param != 0;
}

// Breaks, tabs and marks that may reach the text from \'hh or \uN; anything
// that would split or corrupt a QTextDocument block is mapped or dropped.
QString cleanText(const QString& text)
{
    // Reserved for the input's length, since the output never grows.
    QString clean;
    clean.reserve(text.size());
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        // CR, LF, the paragraph separator and vertical tab become a line separator, so one RTF
        // paragraph stays one block.
        if (u == u'\r' || u == u'\n' || u == 0x2029 || u == 0x0B)
            clean += QChar(QChar::LineSeparator);
        else if (u == u'\t' || u >= 0x20) {
            // Below 0x20 only tab is kept; C1 controls, the object replacement character that
            // marks images and the two direction marks are dropped.
            const bool control = u >= 0x7F && u <= 0x9F;
            if (control || u == QChar::ObjectReplacementCharacter || u == 0x200E || u == 0x200F)
                continue;
            clean += c;
        }
    }
    return clean;
}

// How a paragraph's side is drawn; the styles we cannot draw (inset, wavy,
// triple...) as the nearest we can.
RamkiAkapitu::Styl lineStyle(const RtfBorder& border)
{
    using S = RamkiAkapitu::Styl;
    // A thick border is drawn as Gruba whatever style it holds; setThickBorder always pairs it
    // with a solid style.
    if (border.thick)
        return S::Gruba;
    switch (border.style) {
    case QTextFrameFormat::BorderStyle_Double:
        return S::Podwojna;
    case QTextFrameFormat::BorderStyle_Dotted:
        return S::Kropkowana;
    case QTextFrameFormat::BorderStyle_Dashed:
        return S::Kreskowana;
    case QTextFrameFormat::BorderStyle_DotDash:
        return S::KreskaKropka;
    case QTextFrameFormat::BorderStyle_DotDotDash:
        return S::KreskaDwieKropki;
    // Every other style, including inset, outset, groove and ridge, is drawn as Pojedyncza.
    default:
        return S::Pojedyncza;
    }
}

// The address of a HYPERLINK field: "url", optionally with \l "bookmark".
QString hyperlinkTarget(const QString& instruction)
{
    // The keyword is matched in any case; any other field instruction gives an empty address.
    const QString text = instruction.trimmed();
    if (!text.startsWith(QLatin1String("HYPERLINK"), Qt::CaseInsensitive))
        return QString();
    // A part is either a quoted string, in which backslash escapes may appear, or a run of
    // non-space characters.
    static const QRegularExpression part(R"re("((?:[^"\\]|\\.)*)"|(\S+))re");
    QString address;
    QString pendingSwitch;
    // The nine letters of the keyword are skipped.
    auto parts = part.globalMatch(text.mid(9));
    while (parts.hasNext()) {
        const QRegularExpressionMatch m = parts.next();
        // Group 1 is null for an unquoted part, whose text is then in group 2.
        QString value = m.captured(1).isNull() ? m.captured(2) : m.captured(1);
        value.replace(QLatin1String("\\\\"), QLatin1String("\\"));
        // Only an unquoted part that starts with a backslash is a switch, and it governs the next
        // part: HYPERLINK "page.html" \l "top" gives page.html#top, and HYPERLINK \l "top" gives
        // #top.
        if (m.captured(1).isNull() && value.startsWith(u'\\')) {
            pendingSwitch = value.toLower();
            continue;
        }
        // A value after any other switch is dropped, and only the first plain part becomes the
        // address.
        if (pendingSwitch == QLatin1String("\\l"))
            address += u'#' + value;
        else if (pendingSwitch.isEmpty() && address.isEmpty())
            address = value;
        pendingSwitch.clear();
    }
    return address;
}

} // namespace

// m_fontQuestions starts at MaxFontQuestions and is passed to RodzinaCzcionkiZnana by familyShown.
RtfReader::RtfReader(bool literalUtf8)
    : m_literalUtf8(literalUtf8), m_fontQuestions(MaxFontQuestions)
{
}

// Each call resets the group stack to one root state; fonts, colours and other members are not
// reset here, and m_content is moved out at the end.
RtfContent RtfReader::read(const QByteArray& rtf)
{
    m_stack = {GroupState()};
    RtfTokenizer tokenizer(rtf);
    for (Token token = tokenizer.next(); token.type != Token::End; token = tokenizer.next())
        handle(token);
    // Bytes still buffered after the last token are decoded before the document is finished.
    flushText();
    // A last paragraph without \par has the formatting in force where the
    // text ends: at the brace closing the document, or inside the groups a
    // broken file leaves open.
    const GroupState end = m_stack.size() > 1 ? state() : m_documentEnd.value_or(state());
    // Closing the groups a broken file leaves open still runs their finishDestination steps, so a
    // picture or field whose group was never closed is still finished.
    while (m_stack.size() > 1)
        closeGroup();
    finishDocument(end);
    return std::move(m_content);
}

void RtfReader::handle(const Token& token)
{
    // Any token other than text or \'hh ends a text run, so buffered bytes are decoded with the
    // font and destination that were in force for them.
    if (token.type != Token::Text && token.type != Token::HexByte)
        flushText();
    // Inside a skipped destination only braces are followed, to find where it ends.
    if (state().destination == Destination::Skip && token.type != Token::GroupStart &&
        token.type != Token::GroupEnd)
        return;
    switch (token.type) {
    case Token::GroupStart:
        openGroup();
        break;
    case Token::GroupEnd:
        closeGroup();
        break;
    case Token::ControlWord:
        handleWord(token);
        break;
    case Token::ControlSymbol:
        handleSymbol(token.symbol);
        break;
    case Token::Text:
        handleText(token.data);
        break;
    case Token::HexByte:
        handleHex(token.byte);
        break;
    case Token::Binary:
        handleBinary(token.data);
        break;
    case Token::End:
        break;
    }
}

void RtfReader::openGroup()
{
    m_skip = 0;
    // Real documents nest a few dozen groups; deeper ones are read as if
    // they were one level, so a hostile file cannot exhaust memory.
    if (m_stack.size() >= MaxDepth) {
        // Counted so that the matching closing braces pop nothing.
        ++m_flattenedGroups;
        return;
    }
    // The new group inherits everything except ownership of the destination and a pending \*, so
    // finishDestination runs only for the group that set the destination.
    GroupState inner = state();
    inner.ownsDestination = false;
    inner.starred = false;
    m_stack.append(inner);
}

void RtfReader::closeGroup()
{
    m_skip = 0;
    if (m_flattenedGroups > 0) {
        --m_flattenedGroups;
        return;
    }
    // A stray closing brace closes nothing: the text after it is still read.
    if (m_stack.size() <= 1)
        return;
    // The outermost group's state is kept as it closes, for the last paragraph in read.
    if (m_stack.size() == 2)
        m_documentEnd = m_stack.last();
    const GroupState closed = m_stack.takeLast();
    // A group inside a font's entry (the {} after a \u of its name) does not
    // end the entry.
    if (closed.destination == Destination::FontTable && m_stack.size() < m_fontEntryDepth)
        storeFont();
    if (closed.ownsDestination)
        finishDestination(closed.destination);
}

// Fallback characters after \uN count control words too.
bool RtfReader::consumeSkipped()
{
    if (m_skip <= 0)
        return false;
    --m_skip;
    return true;
}

void RtfReader::handleWord(const Token& token)
{
    // The \* mark applies only to the next control word and is cleared whatever that word is.
    const bool starred = state().starred;
    state().starred = false;
    // Paragraph and cell ends, and a following \u, are never a fallback: a
    // writer that left the fallback out must not lose them.
    static const QList<QByteArray> neverSkipped = {"par",      "cell",    "row", "sect",
                                                   "nestcell", "nestrow", "u"};
    if (m_skip > 0 && !neverSkipped.contains(token.word)) {
        --m_skip;
        return;
    }
    m_skip = 0;
    // The page background and shapes read their words by their own rules before the general table
    // is consulted.
    if (state().destination == Destination::Background) {
        handleBackgroundWord(token.word);
        return;
    }
    if (state().destination == Destination::Shape) {
        handleShapeWord(token);
        return;
    }
    // Looked up as a string_view over the token's bytes; an unknown word gives an empty Word that
    // applyWord ignores.
    const auto found = words().find(std::string_view(token.word.constData(), token.word.size()));
    const Word word = found == words().end() ? Word() : found->second;
    // A destination word switches the group's destination whether or not \* marked it.
    if (word.destination) {
        setDestination(*word.destination);
        return;
    }
    if (starred && (token.word == RtfExtension::HorizontalRule ||
                    token.word == RtfExtension::Overline || token.word == RtfExtension::NoWrap)) {
        handleExtension(token.word, token.param);
        return;
    }
    if (starred) {
        // An optional destination this reader does not know.
        setDestination(Destination::Skip);
        return;
    }
    applyWord(word, token.param, token.hasParam);
}

void RtfReader::applyWord(const Word& word, int param, bool hasParam)
{
    if (word.character)
        appendText(QString(QChar(*word.character)));
    else if (word.underline)
        chars().underline = isOn(param, hasParam) ? *word.underline : QTextCharFormat::NoUnderline;
    else if (word.border)
        setBorderStyle(*word.border);
    else if (word.handler)
        (*word.handler)(*this, param, hasParam);
}

void RtfReader::handleSymbol(char symbol)
{
    // \* marks the next control word as optional; handleWord skips it if it is unknown.
    if (symbol == '*') {
        state().starred = true;
        return;
    }
    // A backslash before a raw line break is the same as \par.
    if (symbol == '\r' || symbol == '\n') {
        endParagraph(ParagraphEnd::Paragraph);
        return;
    }
    // Other symbols count as one fallback unit each; symbols not listed below are ignored.
    if (consumeSkipped())
        return;
    switch (symbol) {
    case '\\':
    case '{':
    case '}':
        appendText(QString(QLatin1Char(symbol)));
        break;
    case '~':
        appendText(QString(QChar(0x00A0)));
        break;
    case '-':
        appendText(QString(QChar(0x00AD)));
        break;
    case '_':
        appendText(QString(QChar(0x2011)));
        break;
    default:
        break;
    }
}

void RtfReader::handleText(QByteArray bytes)
{
    state().starred = false;
    // With literal UTF-8 on, a chunk with any byte at or above 0x80 is decoded as UTF-8 rather
    // than through the code page; ASCII-only chunks take the byte path.
    const bool literal = m_literalUtf8 && std::any_of(bytes.cbegin(), bytes.cend(),
                                                      [](char c) { return uchar(c) >= 0x80; });
    if (literal) {
        // Fallback characters are whole letters here, not bytes.
        QString text = QString::fromUtf8(bytes);
        const qsizetype skipped = qMin<qsizetype>(m_skip, text.size());
        text.remove(0, skipped);
        m_skip -= int(skipped);
        // Bytes already buffered are decoded first, so they stay ahead of this text.
        flushText();
        appendText(symbolsMapped(text));
        return;
    }
    // In the byte path one byte is one fallback unit.
    const qsizetype skipped = qMin<qsizetype>(m_skip, bytes.size());
    bytes.remove(0, skipped);
    m_skip -= int(skipped);
    // Hex digits of a picture go to the picture undecoded.
    if (state().destination == Destination::Picture)
        m_picture.hex += bytes;
    else
        m_pendingBytes += bytes;
}

void RtfReader::handleHex(char byte)
{
    // \'hh inside a picture is dropped; pictures take their data only from hex text or \bin.
    if (consumeSkipped() || state().destination == Destination::Picture)
        return;
    m_pendingBytes += byte;
}

void RtfReader::handleBinary(const QByteArray& data)
{
    // \bin data ends any fallback count; outside a picture it is dropped.
    m_skip = 0;
    if (state().destination == Destination::Picture)
        m_picture.binary += data;
}

void RtfReader::flushText()
{
    if (m_pendingBytes.isEmpty())
        return;
    // Decoded with the code page in force now; handle flushes before every word, so one buffer
    // never spans a font change.
    const QString text = m_decoder.decode(m_pendingBytes, currentCodePage());
    m_pendingBytes.clear();
    appendText(symbolsMapped(text));
}

// Letters written in a symbol font, or as its private-use codes, are the
// characters the font draws for them: "m" in Symbol is a micro sign, and a
// dose must never change its unit. Control symbols (\~, \-) are not codes of
// the font and do not come here.
QString RtfReader::symbolsMapped(const QString& text) const
{
    // Only text shown to the user: a list level's bullet, a shape property's
    // name or any other property keeps the codes it was written with.
    switch (state().destination) {
    case Destination::Body:
    case Destination::BulletText:
    case Destination::FieldInstruction:
        return RtfTextDecoder::mapSymbols(text, currentFont().chart);
    default:
        return text;
    }
}

const RtfReader::Font& RtfReader::currentFont() const
{
    // Font numbers missing from the table get a default Font, with no name and no symbol chart.
    static const Font none;
    const CharState& c = m_stack.last().chars;
    // A negative number means no \f in this group; the \deff font is used instead.
    const auto found = m_fonts.constFind(c.font >= 0 ? c.font : m_defaultFont);
    return found == m_fonts.cend() ? none : *found;
}

int RtfReader::currentCodePage() const
{
    const GroupState& current = m_stack.last();
    int codePage = 0;
    // Inside the font table, a name's bytes use that entry's own \fcharset or \cpg.
    if (current.destination == Destination::FontTable)
        codePage = m_fontEntry.codePage;
    else {
        const int font = current.chars.font >= 0 ? current.chars.font : m_defaultFont;
        codePage = m_fonts.value(font).codePage;
    }
    // A code page of 0 falls back to the one \ansi, \ansicpg or their kin set.
    return codePage > 0 ? codePage : m_defaultCodePage;
}

void RtfReader::appendText(const QString& text)
{
    // Text in any other destination, such as list tables, pictures or ignored text, is dropped.
    switch (state().destination) {
    case Destination::Body:
        addBodyText(text);
        break;
    case Destination::FontTable:
        fontTableText(text);
        break;
    case Destination::ColorTable:
        colorTableText(text);
        break;
    case Destination::LevelText:
        m_levelText += text;
        break;
    case Destination::FieldInstruction:
        m_fieldInstruction += text;
        break;
    case Destination::BulletText:
        m_bulletText += text;
        break;
    case Destination::ShapeName:
        m_shapeName += text;
        break;
    case Destination::ShapeValue:
        m_shapeValue += text;
        break;
    default:
        break;
    }
}

void RtfReader::appendUnicode(int code)
{
    if (code < 0)
        code += 65536;
    // Code 0 and values beyond 16 bits insert nothing, but their fallback is still skipped.
    if (code > 0 && code <= 0xFFFF)
        appendText(symbolsMapped(QString(QChar(char16_t(code)))));
    m_skip = state().unicodeSkip;
}

void RtfReader::addBodyText(QString text)
{
    // Hidden text (\v) is dropped entirely.
    if (chars().hidden)
        return;
    text = cleanText(text);
    if (text.isEmpty())
        return;
    // Outside Wingdings the text is one run; inside it the text is split into alternating spans of
    // font codes and other characters, and only the font-code spans keep the Wingdings family.
    if (currentFont().chart != RtfTextDecoder::SymbolChart::Wingdings) {
        addRun(text, charFormat());
        return;
    }
    // Wingdings' pictures with no Unicode counterpart stay in Wingdings, so
    // the text saved again still shows them.
    for (qsizetype start = 0; start < text.size();) {
        const bool fontCode = RtfTextDecoder::isFontCode(text.at(start));
        qsizetype end = start + 1;
        while (end < text.size() && RtfTextDecoder::isFontCode(text.at(end)) == fontCode)
            ++end;
        addRun(text.mid(start, end - start), charFormat(fontCode));
        start = end;
    }
}

void RtfReader::addRun(const QString& text, const QTextCharFormat& format)
{
    // Text joins the last run when the formats are equal, keeping runs few; image runs are never
    // extended, since each holds exactly one object character.
    if (!m_paragraph.runs.isEmpty()) {
        RtfRun& last = m_paragraph.runs.last();
        if (!last.format.isImageFormat() && last.format == format) {
            last.text += text;
            return;
        }
    }
    m_paragraph.runs.append({text, format});
}

void RtfReader::fontTableText(const QString& text)
{
    // A semicolon ends an entry; characters of its name gather until then.
    for (const QChar c : text) {
        if (c == u';')
            storeFont();
        else
            m_fontEntry.name += c;
    }
}

void RtfReader::storeFont()
{
    // Entries that came before any \f number are dropped.
    if (m_fontNumber >= 0) {
        Font font = m_fontEntry;
        font.name = font.name.trimmed();
        font.chart = RtfTextDecoder::chartOfFont(font.name, font.codePage);
        // A symbol font's bytes are its own codes, whatever charset it claims.
        if (font.chart != RtfTextDecoder::SymbolChart::None)
            font.codePage = RtfTextDecoder::SymbolCodePage;
        // An entry with an empty name never replaces an entry already stored under that number.
        if (!font.name.isEmpty() || !m_fonts.contains(m_fontNumber))
            m_fonts.insert(m_fontNumber, font);
    }
    // Only the name is cleared; the code page stays in m_fontEntry until the next \f resets it.
    m_fontEntry.name.clear();
}

void RtfReader::setFontWord(int number)
{
    // In the font table, \f starts a new entry and records the stack depth, so closeGroup can tell
    // the entry's own closing brace from a group nested in its name.
    if (state().destination == Destination::FontTable) {
        m_fontNumber = number;
        m_fontEntryDepth = int(m_stack.size());
        m_fontEntry = Font();
        return;
    }
    chars().font = number;
}

void RtfReader::colorTableText(const QString& text)
{
    for (const QChar c : text) {
        if (c != u';')
            continue;
        // Each ';' ends one colour, and an entry without \red, \green or \blue is an invalid
        // colour that the format builders leave unset. "{\colortbl;\red255\green0\blue0;}" gives
        // an invalid colour at index 0 and red at index 1.
        m_colors.append(m_colorGiven ? QColor(m_red, m_green, m_blue) : QColor());
        m_red = m_green = m_blue = 0;
        m_colorGiven = false;
    }
}

QColor RtfReader::color(int index) const
{
    // An index out of range gives an invalid QColor.
    return m_colors.value(index);
}

QTextCharFormat RtfReader::charFormat(bool symbolFontFamily) const
{
    const GroupState& current = m_stack.last();
    const CharState& c = current.chars;
    QTextCharFormat format;
    // Runs of font codes keep the symbol font's own name; other text takes the family textFamily
    // picks.
    const QString family = symbolFontFamily ? currentFont().name : textFamily();
    // The family is always stored in RtfFamilyProperty, but it is set as the font only if
    // familyShown accepts it.
    if (!family.isEmpty()) {
        if (familyShown(family))
            format.setFontFamilies({family});
        format.setProperty(RtfFamilyProperty, family);
    }
    // \fs is in half points: \fs24 gives 12 pt, and \fs0 or a negative value also gives 12 pt.
    format.setFontPointSize(c.halfPoints / 2.0);
    if (c.bold)
        format.setFontWeight(QFont::Bold);
    if (c.italic)
        format.setFontItalic(true);
    if (c.underline != QTextCharFormat::NoUnderline)
        format.setUnderlineStyle(c.underline);
    if (c.strike)
        format.setFontStrikeOut(true);
    if (c.overline)
        format.setFontOverline(true);
    if (c.verticalAlignment != QTextCharFormat::AlignNormal)
        format.setVerticalAlignment(c.verticalAlignment);
    if (c.capitalization != QFont::MixedCase)
        format.setFontCapitalization(c.capitalization);
    // \expndtw is in twips: 30 twips become 2 pixels of letter spacing.
    if (c.letterSpacing != 0) {
        format.setFontLetterSpacingType(QFont::AbsoluteSpacing);
        format.setFontLetterSpacing(c.letterSpacing / TwipsPerPixel);
    }
    // An index past the table or an empty entry leaves the colour unset.
    if (color(c.foreground).isValid())
        format.setForeground(color(c.foreground));
    if (color(c.background).isValid())
        format.setBackground(color(c.background));
    // Text in a HYPERLINK field's result carries the address finishField stored in the group.
    if (!current.anchorHref.isEmpty()) {
        format.setAnchor(true);
        format.setAnchorHref(current.anchorHref);
    }
    return format;
}

// The characters of a symbol font are read as Unicode letters, which the
// symbol font itself may not have: they take the family of the text before
// them (not a symbol font's own codes), else the document's default font.
QString RtfReader::textFamily() const
{
    // Text in a non-symbol font takes that font's name; otherwise the runs are walked back from
    // the paragraph's end for the last family that is not a symbol font, skipping image runs.
    const Font& font = currentFont();
    if (font.chart == RtfTextDecoder::SymbolChart::None)
        return font.name;
    for (auto run = m_paragraph.runs.crbegin(); run != m_paragraph.runs.crend(); ++run) {
        if (run->format.isImageFormat())
            continue;
        const QString family = run->format.property(RtfFamilyProperty).toString();
        if (RtfTextDecoder::chartOfFont(family, 0) == RtfTextDecoder::SymbolChart::None)
            return family;
    }
    // If there is none, the \deff font is used, unless it is itself a symbol font; then the format
    // gets no family.
    const Font document = m_fonts.value(m_defaultFont);
    return document.chart == RtfTextDecoder::SymbolChart::None ? document.name : QString();
}

// A family the machine has nothing for is left to the document's default:
// laying text out in it would ask the system for a fallback, once per name.
bool RtfReader::familyShown(const QString& family) const
{
    // Answers are cached per name, so each family costs at most one call to RodzinaCzcionkiZnana
    // per reader.
    const auto known = m_familiesShown.constFind(family);
    if (known != m_familiesShown.cend())
        return *known;
    const bool shown = RodzinaCzcionkiZnana(family, m_fontQuestions);
    m_familiesShown.insert(family, shown);
    return shown;
}

QTextBlockFormat RtfReader::blockFormat() const
{
    const ParaState& p = m_stack.last().para;
    QTextBlockFormat format;
    // Zero and default values are left unset.
    if (p.alignment != Qt::AlignLeft)
        format.setAlignment(p.alignment);
    if (p.leftIndent)
        format.setLeftMargin(p.leftIndent / TwipsPerPixel);
    if (p.rightIndent)
        format.setRightMargin(p.rightIndent / TwipsPerPixel);
    if (p.firstIndent)
        format.setTextIndent(p.firstIndent / TwipsPerPixel);
    if (p.spaceBefore)
        format.setTopMargin(p.spaceBefore / TwipsPerPixel);
    if (p.spaceAfter)
        format.setBottomMargin(p.spaceAfter / TwipsPerPixel);
    // With \slmult1, \sl is in 240ths of a line: \sl360 gives 150 percent. Without it, a positive
    // \sl is a minimum height in twips (\sl300 gives 20 pixels) and a negative one a fixed height.
    if (p.lineSpacing > 0 && p.lineMultiple)
        format.setLineHeight(p.lineSpacing * 100.0 / 240, QTextBlockFormat::ProportionalHeight);
    else if (p.lineSpacing > 0)
        format.setLineHeight(p.lineSpacing / TwipsPerPixel, QTextBlockFormat::MinimumHeight);
    else if (p.lineSpacing < 0)
        format.setLineHeight(-p.lineSpacing / TwipsPerPixel, QTextBlockFormat::FixedHeight);
    // Both borders and shading may set the background; shading is set later, so it wins.
    setParagraphBorders(format);
    setShading(format);
    if (p.noWrap)
        format.setNonBreakableLines(true);
    if (!p.tabs.isEmpty())
        format.setTabPositions(p.tabs);
    return format;
}

void RtfReader::setParagraphBorders(QTextBlockFormat& format) const
{
    using RamkiAkapitu::Bok;
    // In the order of RtfCellDef::Side.
    static const Bok sides[] = {Bok::Gora, Bok::Lewa, Bok::Dol, Bok::Prawa};
    const ParaState& p = m_stack.last().para;
    QColor lineColor;
    // Each visible side stores its width in points, half a point when \brdrw was not given: 15
    // twips become 0.75 pt.
    for (int side = RtfCellDef::Top; side <= RtfCellDef::Right; ++side) {
        const RtfBorder& border = p.borders[side];
        if (!border.isVisible())
            continue;
        const int twips = border.width > 0 ? border.width : DefaultBorderTwips;
        format.setProperty(RamkiAkapitu::wlasciwosc(sides[side]), twips / TwipsPerPoint);
        const RamkiAkapitu::Styl style = lineStyle(border);
        // Pojedyncza is the style left unmarked.
        if (style != RamkiAkapitu::Styl::Pojedyncza)
            format.setProperty(RamkiAkapitu::wlasciwoscStylu(sides[side]), int(style));
        // The frame has one colour: that of the first visible side, taken in the order Top, Left,
        // Bottom, Right.
        if (!lineColor.isValid())
            lineColor = border.color;
    }
    // A bottom border marked with a rule width becomes Qt's trailing ruler of that percentage and
    // stops being a border.
    if (p.horizontalRule > 0 && p.borders[RtfCellDef::Bottom].isVisible()) {
        // Our own horizontal rule: Qt draws it in the block's background colour.
        format.setProperty(QTextFormat::BlockTrailingHorizontalRulerWidth,
                           QTextLength(QTextLength::PercentageLength, p.horizontalRule));
        format.clearProperty(RamkiAkapitu::SzerokoscDol);
        format.clearProperty(RamkiAkapitu::StylDol);
        const QColor ruleColor = p.borders[RtfCellDef::Bottom].color;
        // A black or missing colour leaves the block's background unset.
        if (ruleColor.isValid() && ruleColor != QColor(Qt::black))
            format.setBackground(ruleColor);
    }
    // Colour and spacing are stored only when a border remains after the rule took the bottom
    // side.
    if (!RamkiAkapitu::maRamke(format))
        return;
    if (lineColor.isValid())
        format.setProperty(RamkiAkapitu::Kolor, lineColor);
    // \brsp is in twips: 80 becomes 4 pt.
    if (p.borderSpace > 0)
        format.setProperty(RamkiAkapitu::Odstep, p.borderSpace / TwipsPerPoint);
}

// \shading is the share of the pattern's colour (\cfpat, black when not
// given) over its background (\cbpat, white when not given).
void RtfReader::setShading(QTextBlockFormat& format) const
{
    const ParaState& p = m_stack.last().para;
    const QColor given = color(p.shadingBackground);
    // Without \shading, \cbpat alone is a plain background.
    if (p.shading <= 0) {
        if (given.isValid())
            format.setBackground(given);
        return;
    }
    const QColor background = given.isValid() ? given : QColor(Qt::white);
    const QColor pattern =
        color(p.shadingForeground).isValid() ? color(p.shadingForeground) : QColor(Qt::black);
    // \shading is in hundredths of a percent: \shading2500 mixes a quarter of black over white,
    // giving 191 in each channel.
    const double share = p.shading / 10000.0;
    const auto mix = [share](int front, int back) {
        return qRound(front * share + back * (1 - share));
    };
    format.setBackground(QColor(mix(pattern.red(), background.red()),
                                mix(pattern.green(), background.green()),
                                mix(pattern.blue(), background.blue())));
}

void RtfReader::setDestination(Destination destination)
{
    // The first \shp of a nesting records where it sits; inner shapes inherit inShape and keep the
    // outer host.
    if (destination == Destination::Shape && !state().inShape) {
        state().inShape = true;
        state().shapeHost = state().destination;
    }
    state().destination = destination;
    // Marks this group as the one whose closing brace runs finishDestination; the new
    // destination's buffer is cleared here.
    state().ownsDestination = true;
    switch (destination) {
    case Destination::Shape:
        m_shape = Shape();
        break;
    case Destination::BulletText:
        m_bulletText.clear();
        break;
    case Destination::FieldInstruction:
        m_fieldInstruction.clear();
        break;
    case Destination::LevelText:
        m_levelText.clear();
        break;
    case Destination::Picture:
        m_picture = Picture();
        break;
    case Destination::ShapeName:
        m_shapeName.clear();
        break;
    case Destination::ShapeValue:
        m_shapeValue.clear();
        break;
    default:
        break;
    }
}

// Runs as the owning group closes; state() is then the enclosing group, so results land there.
void RtfReader::finishDestination(Destination destination)
{
    switch (destination) {
    case Destination::BulletText:
        // The paragraph counts as having a bullet even if the text was empty; takeParagraph resets
        // the flag.
        m_hasBullet = true;
        m_bulletText = m_bulletText.trimmed();
        break;
    case Destination::FieldInstruction:
        finishField();
        break;
    case Destination::LevelText:
        m_listTable.setLevelText(m_levelText);
        break;
    case Destination::Picture:
        finishPicture();
        break;
    case Destination::ShapeValue:
        finishShapeValue();
        break;
    case Destination::Shape:
        finishShape();
        break;
    default:
        break;
    }
}

void RtfReader::finishField()
{
    // The instruction's group is closed: the field group around it gets the
    // address, and the result group that follows inherits it.
    const QString target = hyperlinkTarget(m_fieldInstruction);
    if (!target.isEmpty())
        state().anchorHref = target;
}

void RtfReader::finishPicture()
{
    // A \pict inside a shape property: once its group is closed, the enclosing group is the \sv.
    if (state().destination == Destination::ShapeValue) {
        const QString property = m_shapeName.trimmed();
        // Outside a shape, only the page background's fillBlip is used.
        if (!state().inShape) {
            if (property == QLatin1String("fillBlip"))
                finishBackgroundPicture();
            return;
        }
        // A picture frame shows its pib; a shape filled with a picture its
        // fill, unless it has both.
        const bool fill = property == QLatin1String("fillBlip");
        // The first pib is kept; a fill is replaced by any later pib or fill, but a pib never is.
        if ((property == QLatin1String("pib") || fill) &&
            (m_shape.picture.type == PictureType::None || m_shape.pictureIsFill)) {
            m_shape.picture = m_picture;
            m_shape.pictureIsFill = fill;
        }
        return;
    }
    // Only pictures in shown body text are inserted.
    if (state().destination != Destination::Body || chars().hidden)
        return;
    if (state().field != 0 && state().field == m_fieldWithPicture)
        return; // the result of a field whose shape was read: the same picture again
    insertPicture(m_picture, QSizeF());
}

// A picture in the text at the size it is drawn at: the shape's, else the
// picture's own goal size and scale.
void RtfReader::insertPicture(const Picture& picture, const QSizeF& shapeSize)
{
    if (picture.type != PictureType::Png && picture.type != PictureType::Jpeg)
        return; // metafiles and device bitmaps: the shape's PNG, if any, is read instead
    // \bin data is used when present, else the hex text; QByteArray::fromHex skips characters that
    // are not hex digits, such as line breaks.
    const QByteArray data =
        picture.binary.isEmpty() ? QByteArray::fromHex(picture.hex) : picture.binary;
    QBuffer buffer;
    buffer.setData(data);
    QImageReader reader(&buffer);
    // Only the header is read for the size; a picture Qt cannot read, or whose size it cannot
    // tell, is dropped and its bytes are not stored.
    const QSize size = reader.size();
    if (!reader.canRead() || !size.isValid())
        return;
    // Goal sizes are in twips, else the image's pixel size is used: \picwgoal2880 gives 192
    // pixels, and \picscalex50 then 96.
    const double width = picture.goalWidth > 0 ? picture.goalWidth / TwipsPerPixel : size.width();
    const double height =
        picture.goalHeight > 0 ? picture.goalHeight / TwipsPerPixel : size.height();

    // A picture is never drawn larger than the widest page, its shape kept.
    double scaledWidth = width * picture.scaleX / 100.0;
    double scaledHeight = height * picture.scaleY / 100.0;
    // A shape with positive sides replaces the scaled size entirely.
    if (shapeSize.width() > 0 && shapeSize.height() > 0) {
        scaledWidth = shapeSize.width();
        scaledHeight = shapeSize.height();
    }
    const double largest = MaxTwips / TwipsPerPixel;
    // Both sides shrink by one factor until the larger fits 2112 pixels: 4224 by 1000 becomes 2112
    // by 500.
    if (scaledWidth > largest || scaledHeight > largest) {
        const double shrink = qMin(largest / scaledWidth, largest / scaledHeight);
        scaledWidth *= shrink;
        scaledHeight *= shrink;
    }

    // Images are numbered from 1 in the order stored; the run's image format refers to the bytes
    // by this name.
    const QString name = QStringLiteral("rtfimage:%1").arg(m_content.images.size() + 1);
    m_content.images.append({name, data});
    QTextImageFormat format;
    format.setName(name);
    format.setWidth(scaledWidth);
    format.setHeight(scaledHeight);
    // Appended without addRun, so it never merges with a neighbouring run.
    m_paragraph.runs.append({QString(QChar(QChar::ObjectReplacementCharacter)), format});
}

void RtfReader::endParagraph(ParagraphEnd end)
{
    // Paragraph, cell and row ends outside the body, such as in a field instruction, end nothing.
    if (state().destination != Destination::Body)
        return;
    // \cell ends a cell of the outermost table, \nestcell one of level 2 or deeper, and \par one
    // of the level \intbl or \itap gives, or none.
    const int level = end == ParagraphEnd::Cell         ? 1
                      : end == ParagraphEnd::NestedCell ? qMax(2, paragraphTableLevel())
                                                        : paragraphTableLevel();
    // Moving to that level first closes deeper tables or opens new nesting, so the paragraph lands
    // in the right cell.
    enterTableLevel(level);
    RtfParagraph paragraph = takeParagraph();
    // A cell end makes this paragraph the cell's last and hands the cell to the row in progress.
    if (end != ParagraphEnd::Paragraph) {
        m_cell.paragraphs.append(std::move(paragraph));
        m_rowCells.append(std::move(m_cell));
        m_cell = RtfCell();
        return;
    }
    // A \par inside a table adds a paragraph to the open cell.
    if (level > 0) {
        m_cell.paragraphs.append(std::move(paragraph));
        return;
    }
    // A body paragraph ends any table: unclosed cells still make a row, and the next row starts a
    // new table block.
    closeOpenRow();
    m_tableOpen = false;
    // A \page seen before, or \pagebb on this paragraph, breaks the page before it.
    if (m_pageBreakPending || para().pageBreakBefore)
        paragraph.format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    m_pageBreakPending = false;
    RtfBlock block;
    block.paragraph = std::move(paragraph);
    m_content.blocks.append(std::move(block));
}

RtfParagraph RtfReader::takeParagraph()
{
    RtfParagraph paragraph = std::move(m_paragraph);
    m_paragraph = RtfParagraph();
    // Formats come from the group in which the paragraph ends, not where its text began.
    paragraph.format = blockFormat();
    QTextCharFormat mark = charFormat();
    // The mark keeps the text's font but never a link, so an empty line does not become one.
    mark.clearProperty(QTextFormat::IsAnchor);
    mark.clearProperty(QTextFormat::AnchorHref);
    paragraph.markFormat = mark;
    paragraph.list = listFor(para());
    m_hasBullet = false;
    m_bulletText.clear();
    return paragraph;
}

RtfListRef RtfReader::listFor(const ParaState& p)
{
    // A bullet without a list definition (\pntext, or \listtext alone) has no
    // list identity: consecutive paragraphs with the same kind of mark form one.
    const bool bulletOnly = m_hasBullet && p.listOverride <= 0;
    // Consecutive bullet-only paragraphs continue one list as long as their style stays the same.
    const bool continues = bulletOnly && m_previousBulletOnly;
    m_previousBulletOnly = bulletOnly;
    RtfListRef list;
    if (p.listOverride > 0) {
        const RtfListTable::Lookup found = m_listTable.lookup(p.listOverride, p.listLevel);
        // A level whose format is 255 gives no list, even when a bullet text came with it.
        if (found.kind == RtfListTable::Kind::NotAList)
            return list;
        // An override whose list is unknown takes the style its bullet text shows.
        list.style = found.kind == RtfListTable::Kind::List
                         ? found.style
                         : RtfListTable::styleOfText(m_bulletText);
        list.level = qBound(0, p.listLevel, 8);
        // One key per override and level: \ls2\ilvl1 gives "ls2/1", so those paragraphs share
        // numbering even with other paragraphs between them.
        list.key = QStringLiteral("ls%1/%2").arg(p.listOverride).arg(list.level);
    } else if (bulletOnly) {
        list.style = RtfListTable::styleOfText(m_bulletText);
        // A new chain, and with it a new "pnN" key, starts when the previous paragraph was not
        // bullet-only or had another style.
        if (!continues || list.style != m_bulletOnlyStyle)
            ++m_bulletOnlyChain;
        m_bulletOnlyStyle = list.style;
        list.key = QStringLiteral("pn%1").arg(m_bulletOnlyChain);
    }
    return list;
}

int RtfReader::paragraphTableLevel() const
{
    const ParaState& p = m_stack.last().para;
    // Within a table, a level below 1 (plain \intbl) counts as 1 and one above MaxTableLevel as
    // MaxTableLevel.
    return p.inTable ? qBound(1, p.tableLevel, MaxTableLevel) : 0;
}

// Cells, rows and row definitions belong to the table of their level. A
// table inside a cell starts with the first paragraph of a deeper level; it
// is over when a paragraph, cell or row of a level above it comes, and
// goes into its cell before the paragraph that follows it there.
void RtfReader::enterTableLevel(int level)
{
    const qsizetype target = qBound(1, level, MaxTableLevel);
    // Going up: each deeper table gets its last row, the parent's state is restored, and the table
    // goes into the parent cell ahead of its next paragraph; a nested table without rows is
    // dropped.
    while (m_outerTables.size() + 1 > target) {
        // Cells never closed by \nestrow (broken RTF) still make a row.
        if (!m_cell.paragraphs.isEmpty() || !m_cell.tables.empty()) {
            m_rowCells.append(std::move(m_cell));
            m_cell = RtfCell();
        }
        addRow();
        RtfTable inner = std::move(m_nestedTable);
        TableLevel outer = m_outerTables.takeLast();
        m_row = std::move(outer.row);
        m_cell = std::move(outer.cell);
        m_rowCells = std::move(outer.rowCells);
        m_tableOpen = outer.tableOpen;
        m_nestedTable = std::move(outer.table);
        if (!inner.rows.isEmpty())
            m_cell.tables.push_back({m_cell.paragraphs.size(), std::move(inner)});
    }
    // Going down: the current row, cell, cell list and table are pushed and a blank table starts
    // one level deeper; from level 1 to 3 this pushes twice.
    while (m_outerTables.size() + 1 < target) {
        m_outerTables.append({std::move(m_row), std::move(m_cell), std::move(m_rowCells),
                              m_tableOpen, std::move(m_nestedTable)});
        m_row = RowDef();
        m_cell = RtfCell();
        m_rowCells.clear();
        m_tableOpen = false;
        m_nestedTable = RtfTable();
    }
}

void RtfReader::endRow(int level)
{
    enterTableLevel(level);
    // Text or cell content still open at a row's end is closed as its last cell first, so a \row
    // without \cell keeps it.
    if (!m_paragraph.runs.isEmpty() || !m_cell.paragraphs.isEmpty() || !m_cell.tables.empty())
        endParagraph(level > 1 ? ParagraphEnd::NestedCell : ParagraphEnd::Cell);
    addRow();
}

void RtfReader::addRow()
{
    // A row with no cells adds nothing, so a repeated \row leaves no empty row.
    if (m_rowCells.isEmpty())
        return;
    RtfRow row;
    row.left = m_row.left;
    row.gap = m_row.gap;
    row.alignment = m_row.alignment;
    row.padding = m_row.padding;
    row.background = m_row.background;
    // \trwWidth with \trftsWidth2 is in fiftieths of a percent: 2500 gives 50 percent, capped at
    // 100.
    if (m_row.widthType == 2 && m_row.width > 0)
        row.widthPercent = qMin(100.0, m_row.width / 50.0);
    // Spacing is kept only when its unit word gave 3; otherwise it is 0.
    row.spacing = m_row.spacingUnit == 3 ? m_row.spacing : 0;
    for (qsizetype i = 0; i < m_rowCells.size(); ++i) {
        RtfCell& cell = m_rowCells[i];
        // Cells take definitions by position; cells beyond the \cellx list get a default
        // definition with no right edge.
        cell.def = m_row.cells.value(i);
        row.cells.append(std::move(cell));
    }
    m_rowCells.clear();
    // Inside a nested level, rows go to the nested table, which enterTableLevel hands to its cell
    // when the level is left.
    if (!m_outerTables.isEmpty()) {
        m_nestedTable.rows.append(std::move(row));
        return;
    }
    // A new table block starts unless a table is open and is the last block; a pending page break
    // goes to that table.
    if (!m_tableOpen || m_content.blocks.isEmpty() || !m_content.blocks.last().isTable) {
        RtfBlock block;
        block.isTable = true;
        block.table.pageBreakBefore = m_pageBreakPending;
        m_pageBreakPending = false;
        m_content.blocks.append(std::move(block));
    }
    m_content.blocks.last().table.rows.append(std::move(row));
    m_tableOpen = true;
}

// Cells that were never closed by \row (broken RTF) still make a row.
void RtfReader::closeOpenRow()
{
    enterTableLevel(1);
    if (!m_cell.paragraphs.isEmpty() || !m_cell.tables.empty()) {
        m_rowCells.append(std::move(m_cell));
        m_cell = RtfCell();
    }
    addRow();
}

void RtfReader::pageBreak()
{
    // A \page inside a table or outside the body is ignored.
    if (state().destination != Destination::Body || para().inTable)
        return;
    // The text so far becomes its own paragraph, so the break falls before the text that follows;
    // an empty paragraph is not ended.
    if (!m_paragraph.runs.isEmpty())
        endParagraph(ParagraphEnd::Paragraph);
    m_pageBreakPending = true;
}

void RtfReader::finishDocument(GroupState end)
{
    // The text after the last \par is a paragraph only when it holds something.
    if (!m_paragraph.runs.isEmpty() || m_hasBullet) {
        // The end state is pushed as a body group, so endParagraph accepts it and takes its
        // formats from where the text ended.
        end.destination = Destination::Body;
        m_stack.append(end);
        endParagraph(paragraphTableLevel() > 1 ? ParagraphEnd::NestedCell
                     : para().inTable          ? ParagraphEnd::Cell
                                               : ParagraphEnd::Paragraph);
        m_stack.removeLast();
    }
    // Rows still open at the end become a table too.
    closeOpenRow();
}

QList<RtfBorder*> RtfReader::borderTargets()
{
    // Cell border words act on the definition of the next cell; paragraph ones act on the current
    // group's paragraph state.
    RtfBorder* cell = m_row.next.borders;
    RtfBorder* paragraph = para().borders;
    switch (m_borderTarget) {
    case BorderTarget::Top:
        return {&cell[RtfCellDef::Top]};
    case BorderTarget::Left:
        return {&cell[RtfCellDef::Left]};
    case BorderTarget::Bottom:
        return {&cell[RtfCellDef::Bottom]};
    case BorderTarget::Right:
        return {&cell[RtfCellDef::Right]};
    case BorderTarget::ParagraphTop:
        return {&paragraph[RtfCellDef::Top]};
    case BorderTarget::ParagraphLeft:
        return {&paragraph[RtfCellDef::Left]};
    case BorderTarget::ParagraphBottom:
        return {&paragraph[RtfCellDef::Bottom]};
    case BorderTarget::ParagraphRight:
        return {&paragraph[RtfCellDef::Right]};
    case BorderTarget::ParagraphBox:
        // \box sets all four paragraph sides at once.
        return {&paragraph[RtfCellDef::Top], &paragraph[RtfCellDef::Left],
                &paragraph[RtfCellDef::Bottom], &paragraph[RtfCellDef::Right]};
    case BorderTarget::None:
        break;
    }
    return {};
}

void RtfReader::setBorderTarget(BorderTarget target)
{
    m_borderTarget = target;
    // A border word without a style word after it draws no line.
    for (RtfBorder* border : borderTargets())
        *border = RtfBorder();
}

void RtfReader::setBorderStyle(QTextFrameFormat::BorderStyle style)
{
    // A style word always clears the thick flag, so a line is drawn thick only when \brdrth
    // follows its style word.
    for (RtfBorder* border : borderTargets()) {
        border->style = style;
        border->thick = false;
    }
}

void RtfReader::setThickBorder()
{
    for (RtfBorder* border : borderTargets()) {
        border->style = QTextFrameFormat::BorderStyle_Solid;
        border->thick = true;
    }
}

void RtfReader::setBorderWidth(int twips)
{
    // Widths are clamped to 0..255 twips; 0 later draws as DefaultBorderTwips.
    for (RtfBorder* border : borderTargets())
        border->width = qBound(0, twips, MaxBorderTwips);
}

void RtfReader::setBorderColor(int index)
{
    for (RtfBorder* border : borderTargets())
        border->color = color(index);
}

void RtfReader::setBorderSpace(int twips)
{
    // Clamped to 0..1020 twips, four times the widest border.
    if (m_borderTarget >= BorderTarget::ParagraphTop)
        para().borderSpace = qBound(0, twips, MaxBorderTwips * 4);
}

// Our own marks are groups of their own: what they mean belongs to the group
// around them.
void RtfReader::handleExtension(const QByteArray& word, int param)
{
    // The mark's own group is skipped, and its meaning is written into the enclosing group's
    // state, so it lasts as long as that group.
    setDestination(Destination::Skip);
    // At the root there is no enclosing group to mark.
    if (m_stack.size() < 2)
        return;
    GroupState& outer = m_stack[m_stack.size() - 2];
    // A horizontal rule's percentage is kept within 1..100: a parameter of 0 becomes 1.
    if (word == RtfExtension::Overline)
        outer.chars.overline = true;
    else if (word == RtfExtension::NoWrap)
        outer.para.noWrap = true;
    else
        outer.para.horizontalRule = qBound(1, param, 100);
}

// Inside the page's background only the shape's properties are read; the
// rest of the shape (its place, its text) means nothing for a page colour.
void RtfReader::handleBackgroundWord(const QByteArray& word)
{
    // Every other word is ignored here; inside \sv the destination is ShapeValue, so a \pict there
    // goes through the general table.
    if (word == "sn")
        setDestination(Destination::ShapeName);
    else if (word == "sv")
        setDestination(Destination::ShapeValue);
}

// A shape in the text is read for its picture alone, wherever it is anchored:
// the picture goes into the text where the shape is written, at the shape's
// size. What the shape holds besides (its text box, the result a writer put
// there for readers without shapes) is skipped.
void RtfReader::handleShapeWord(const Token& token)
{
    const QByteArray& word = token.word;
    // Shape edges are in twips, clamped like other lengths.
    const int value = length(token.param);
    // A nested \shp or \shpgrp restarts m_shape, so what the outer shape had read is replaced.
    if (word == "shp" || word == "shpgrp")
        setDestination(Destination::Shape);
    else if (word == "sn")
        setDestination(Destination::ShapeName);
    else if (word == "sv")
        setDestination(Destination::ShapeValue);
    else if (word == "shpleft")
        m_shape.left = value;
    else if (word == "shptop")
        m_shape.top = value;
    else if (word == "shpright")
        m_shape.right = value;
    else if (word == "shpbottom")
        m_shape.bottom = value;
    else if (word == "shprslt" || word == "shptxt")
        setDestination(Destination::Skip);
}

void RtfReader::finishShape()
{
    const Shape shape = std::exchange(m_shape, Shape());
    const GroupState& host = state();
    // An inner shape inherited shapeHost, so this is where the outermost shape sits.
    const Destination where = host.inShape ? host.shapeHost : host.destination;
    // Pictures of shapes are inserted only in body text or a field instruction.
    if (shape.picture.type == PictureType::None || host.chars.hidden ||
        (where != Destination::Body && where != Destination::FieldInstruction))
        return;
    if (host.field != 0 && host.field == m_fieldWithPicture)
        return;
    // The size comes from the shape's edges in twips: left 0 and right 3000 give 200 pixels; a
    // side of zero or less leaves the picture its own size.
    const QSizeF size((shape.right - shape.left) / TwipsPerPixel,
                      (shape.bottom - shape.top) / TwipsPerPixel);
    const qsizetype before = m_paragraph.runs.size();
    insertPicture(shape.picture, size);
    // The field is recorded only when a picture was inserted, so a field whose shape gave nothing
    // still shows its result's picture.
    if (host.field != 0 && m_paragraph.runs.size() > before)
        m_fieldWithPicture = host.field;
}

// fillColor holds red in its low byte, then green and blue.
void RtfReader::finishShapeValue()
{
    // A shape in the text has a fill colour of its own, not the page's.
    if (state().inShape)
        return;
    if (m_shapeName.trimmed() != QLatin1String("fillColor"))
        return;
    bool ok = false;
    const qlonglong value = m_shapeValue.trimmed().toLongLong(&ok);
    // 255 gives red and 16711680 blue; values outside 0..0xFFFFFF are ignored.
    if (ok && value >= 0 && value <= 0xFFFFFF)
        m_content.background =
            QColor(int(value & 0xFF), int(value >> 8 & 0xFF), int(value >> 16 & 0xFF));
}

// The page's picture, tiled behind the text as word processors show it.
void RtfReader::finishBackgroundPicture()
{
    // Only PNG and JPEG are read, within a square bound of RtfMaxBackgroundPixels.
    if (m_picture.type != PictureType::Png && m_picture.type != PictureType::Jpeg)
        return;
    // A page scanned at 600 dpi is read smaller, as the editor keeps it.
    const WczytanyObraz picture = WczytajObraz(
        m_picture.binary.isEmpty() ? QByteArray::fromHex(m_picture.hex) : m_picture.binary,
        QSize(RtfMaxBackgroundPixels, RtfMaxBackgroundPixels));
    // A picture that fails to load leaves any earlier background picture in place.
    if (!picture.obraz.isNull())
        m_content.backgroundPicture = picture.obraz;
}

void RtfReader::addTabStop(int twips)
{
    // Stops past 64 are dropped, but the tab kind is still reset; \tx1440 gives a stop at 96
    // pixels, and a decimal tab aligns on a comma.
    ParaState& p = para();
    // Word processors write tens of stops at most; more are a broken file.
    if (p.tabs.size() < MaxTabStops)
        p.tabs.append(QTextOption::Tab(qBound(0, twips, MaxTabTwips) / TwipsPerPixel, p.nextTab,
                                       p.nextTab == QTextOption::DelimiterTab ? u',' : QChar()));
    // A kind word applies only to the next \tx.
    p.nextTab = QTextOption::LeftTab;
}

void RtfReader::startRowDefinition()
{
    // \trowd first moves to its paragraph's table level, so a nested row definition does not wipe
    // the outer row's definition.
    enterTableLevel(paragraphTableLevel());
    m_row = RowDef();
    m_borderTarget = BorderTarget::None;
}

void RtfReader::setShift(int halfPoints)
{
    chars().verticalAlignment = halfPoints > 0   ? QTextCharFormat::AlignSuperScript
                                : halfPoints < 0 ? QTextCharFormat::AlignSubScript
                                                 : QTextCharFormat::AlignNormal;
}

void RtfReader::setCapitals(QFont::Capitalization capitals, bool on)
{
    chars().capitalization = on ? capitals : QFont::MixedCase;
}

// A section break ends the paragraph it falls in; its own properties
// (columns, page size) are the page layout's business, not the text's.
void RtfReader::endSection()
{
    // An empty paragraph at a section break is not added.
    if (!m_paragraph.runs.isEmpty())
        endParagraph(ParagraphEnd::Paragraph);
}

const RtfReader::Words& RtfReader::words()
{
    // Built once: each word's entry gathers its meaning from every table that names it.
    static const Words all = [] {
        Words words;
        const auto key = [](const QByteArray& word) {
            return std::string_view(word.constData(), word.size());
        };
        for (auto it = destinations().cbegin(); it != destinations().cend(); ++it)
            words[key(it.key())].destination = &it.value();
        for (auto it = characterWords().cbegin(); it != characterWords().cend(); ++it)
            words[key(it.key())].character = &it.value();
        for (auto it = underlineWords().cbegin(); it != underlineWords().cend(); ++it)
            words[key(it.key())].underline = &it.value();
        for (auto it = borderWords().cbegin(); it != borderWords().cend(); ++it)
            words[key(it.key())].border = &it.value();
        for (auto it = wordHandlers().cbegin(); it != wordHandlers().cend(); ++it)
            words[key(it.key())].handler = &it.value();
        return words;
    }();
    return all;
}

const QHash<QByteArray, RtfReader::Destination>& RtfReader::destinations()
{
    using D = Destination;
    // Words mapped to Body read their text as document text; IgnoreText ones still obey control
    // words but drop their text; Skip drops everything.
    static const QHash<QByteArray, Destination> known = {
        {"fonttbl", D::FontTable},
        {"colortbl", D::ColorTable},
        {"listtable", D::ListTable},
        {"listoverridetable", D::ListOverrideTable},
        {"leveltext", D::LevelText},
        {"levelnumbers", D::Skip},
        {"listname", D::Skip},
        {"pict", D::Picture},
        {"background", D::Background},
        {"shppict", D::Body},
        {"nonshppict", D::Skip},
        {"fldinst", D::FieldInstruction},
        {"fldrslt", D::Body},
        {"pntext", D::BulletText},
        {"listtext", D::BulletText},
        {"object", D::IgnoreText},
        {"result", D::Body},
        {"upr", D::IgnoreText},
        {"ud", D::Body},
        // Destinations with no text of the document's body.
        {"stylesheet", D::Skip},
        {"info", D::Skip},
        {"pn", D::Skip},
        {"pnseclvl", D::Skip},
        {"header", D::Skip},
        {"headerl", D::Skip},
        {"headerr", D::Skip},
        {"headerf", D::Skip},
        {"footer", D::Skip},
        {"footerl", D::Skip},
        {"footerr", D::Skip},
        {"footerf", D::Skip},
        {"footnote", D::Skip},
        {"annotation", D::Skip},
        {"objdata", D::Skip},
        {"shp", D::Shape},
        {"shpgrp", D::Shape},
        {"nonesttables", D::Skip},
        // The definition of a row of a table inside a cell.
        {"nesttableprops", D::Body},
        {"revtbl", D::Skip},
        {"filetbl", D::Skip},
        {"rsidtbl", D::Skip},
        {"xmlnstbl", D::Skip},
        {"generator", D::Skip},
        {"themedata", D::Skip},
        {"colorschememapping", D::Skip},
        {"datastore", D::Skip},
        {"latentstyles", D::Skip},
        {"pgdsctbl", D::Skip},
        {"author", D::Skip},
        {"operator", D::Skip},
        {"title", D::Skip},
        {"subject", D::Skip},
        {"keywords", D::Skip},
        {"comment", D::Skip},
        {"doccomm", D::Skip},
        {"company", D::Skip},
        {"template", D::Skip},
        {"xe", D::Skip},
        {"tc", D::Skip},
        {"txe", D::Skip},
        {"rxe", D::Skip},
        {"bkmkstart", D::Skip},
        {"bkmkend", D::Skip},
        {"userprops", D::Skip},
        {"falt", D::Skip},
        {"panose", D::Skip},
    };
    return known;
}

const QHash<QByteArray, char16_t>& RtfReader::characterWords()
{
    static const QHash<QByteArray, char16_t> characters = {
        {"emdash", 0x2014},    {"endash", 0x2013},    {"emspace", 0x2003}, {"enspace", 0x2002},
        {"qmspace", 0x2005},   {"bullet", 0x2022},    {"lquote", 0x2018},  {"rquote", 0x2019},
        {"ldblquote", 0x201C}, {"rdblquote", 0x201D}, {"zwj", 0x200D},     {"zwnj", 0x200C},
    };
    return characters;
}

const QHash<QByteArray, QTextCharFormat::UnderlineStyle>& RtfReader::underlineWords()
{
    using U = QTextCharFormat::UnderlineStyle;
    // Qt has no double, thick or word underline: they become a plain one.
    static const QHash<QByteArray, U> underlines = {
        {"ul", U::SingleUnderline},
        {"uldb", U::SingleUnderline},
        {"ulth", U::SingleUnderline},
        {"ulw", U::SingleUnderline},
        {"uld", U::DotLine},
        {"ulthd", U::DotLine},
        {"uldash", U::DashUnderline},
        {"ulldash", U::DashUnderline},
        {"ulthdash", U::DashUnderline},
        {"uldashd", U::DashDotLine},
        {"uldashdd", U::DashDotDotLine},
        {"ulwave", U::WaveUnderline},
    };
    return underlines;
}

const QHash<QByteArray, QTextFrameFormat::BorderStyle>& RtfReader::borderWords()
{
    using S = QTextFrameFormat::BorderStyle;
    static const QHash<QByteArray, S> borders = {
        {"brdrs", S::BorderStyle_Solid},           {"brdrsh", S::BorderStyle_Solid},
        {"brdrhair", S::BorderStyle_Solid},        {"brdrwavy", S::BorderStyle_Solid},
        {"brdrdb", S::BorderStyle_Double},         {"brdrtriple", S::BorderStyle_Double},
        {"brdrdot", S::BorderStyle_Dotted},        {"brdrdash", S::BorderStyle_Dashed},
        {"brdrdashsm", S::BorderStyle_Dashed},     {"brdrdashd", S::BorderStyle_DotDash},
        {"brdrdashdd", S::BorderStyle_DotDotDash}, {"brdrinset", S::BorderStyle_Inset},
        {"brdroutset", S::BorderStyle_Outset},     {"brdrengrave", S::BorderStyle_Groove},
        {"brdremboss", S::BorderStyle_Ridge},      {"brdrnone", S::BorderStyle_None},
        {"brdrnil", S::BorderStyle_None},
    };
    return borders;
}

const QHash<QByteArray, RtfReader::WordHandler>& RtfReader::wordHandlers()
{
    using R = RtfReader;
    using U = QTextCharFormat::UnderlineStyle;
    using C = QTextCharFormat;
    // Each handler gets the parameter and whether one was given.
    static const QHash<QByteArray, WordHandler> handlers = {
        // Document
        {"ansi", [](R& r, int, bool) { r.m_defaultCodePage = 1252; }},
        {"mac", [](R& r, int, bool) { r.m_defaultCodePage = 10000; }},
        {"pc", [](R& r, int, bool) { r.m_defaultCodePage = 437; }},
        {"pca", [](R& r, int, bool) { r.m_defaultCodePage = 850; }},
        {"ansicpg", [](R& r, int p, bool) { r.m_defaultCodePage = p > 0 ? p : 1252; }},
        {"deff", [](R& r, int p, bool) { r.m_defaultFont = p; }},
        {"uc", [](R& r, int p, bool) { r.state().unicodeSkip = qMax(0, p); }},
        {"u", [](R& r, int p, bool) { r.appendUnicode(p); }},
        // Font and colour tables
        {"f", [](R& r, int p, bool) { r.setFontWord(p); }},
        {"fcharset",
         [](R& r, int p, bool) { r.m_fontEntry.codePage = RtfTextDecoder::codePageForCharset(p); }},
        {"cpg", [](R& r, int p, bool) { r.m_fontEntry.codePage = p; }},
        {"red", [](R& r, int p, bool) { r.m_red = qBound(0, p, 255), r.m_colorGiven = true; }},
        {"green", [](R& r, int p, bool) { r.m_green = qBound(0, p, 255), r.m_colorGiven = true; }},
        {"blue", [](R& r, int p, bool) { r.m_blue = qBound(0, p, 255), r.m_colorGiven = true; }},
        // Characters
        {"plain", [](R& r, int, bool) { r.chars() = CharState(); }},
        {"fs", [](R& r, int p, bool) { r.chars().halfPoints = p > 0 ? qMin(p, MaxHalfPoints) : 24; }},
        {"b", [](R& r, int p, bool h) { r.chars().bold = isOn(p, h); }},
        {"i", [](R& r, int p, bool h) { r.chars().italic = isOn(p, h); }},
        {"strike", [](R& r, int p, bool h) { r.chars().strike = isOn(p, h); }},
        {"striked", [](R& r, int p, bool h) { r.chars().strike = isOn(p, h); }},
        {"v", [](R& r, int p, bool h) { r.chars().hidden = isOn(p, h); }},
        {"ulnone", [](R& r, int, bool) { r.chars().underline = U::NoUnderline; }},
        {"super", [](R& r, int, bool) { r.chars().verticalAlignment = C::AlignSuperScript; }},
        {"sub", [](R& r, int, bool) { r.chars().verticalAlignment = C::AlignSubScript; }},
        {"nosupersub", [](R& r, int, bool) { r.chars().verticalAlignment = C::AlignNormal; }},
        // Raised and lowered text (LibreOffice writes "m²" so) is shown as
        // superscript and subscript; the default shift is 3 points.
        {"up", [](R& r, int p, bool h) { r.setShift(h ? p : 6); }},
        {"dn", [](R& r, int p, bool h) { r.setShift(h ? -p : -6); }},
        {"caps", [](R& r, int p, bool h) { r.setCapitals(QFont::AllUppercase, isOn(p, h)); }},
        {"scaps", [](R& r, int p, bool h) { r.setCapitals(QFont::SmallCaps, isOn(p, h)); }},
        {"cf", [](R& r, int p, bool) { r.chars().foreground = p; }},
        // Quarter points into twips, in 64 bits: a hostile parameter would wrap.
        {"expnd",
         [](R& r, int p, bool) {
             // \expnd is in quarter points: \expnd4 gives 20 twips; the result is kept within
             // ±1440 twips.
             r.chars().letterSpacing = int(std::clamp(qint64(p) * 5, qint64(-1440), qint64(1440)));
         }},
        {"expndtw", [](R& r, int p, bool) { r.chars().letterSpacing = qBound(-1440, p, 1440); }},
        {"cb", [](R& r, int p, bool) { r.chars().background = p; }},
        {"highlight", [](R& r, int p, bool) { r.chars().background = p; }},
        {"chcbpat", [](R& r, int p, bool) { r.chars().background = p; }},
        // Special characters
        {"tab", [](R& r, int, bool) { r.appendText(QStringLiteral("\t")); }},
        {"line", [](R& r, int, bool) { r.appendText(QString(QChar(QChar::LineSeparator))); }},
        // Paragraphs
        {"par", [](R& r, int, bool) { r.endParagraph(ParagraphEnd::Paragraph); }},
        {"sect", [](R& r, int, bool) { r.endSection(); }},
        {"page", [](R& r, int, bool) { r.pageBreak(); }},
        {"pagebb", [](R& r, int p, bool h) { r.para().pageBreakBefore = isOn(p, h); }},
        {"tx", [](R& r, int p, bool) { r.addTabStop(p); }},
        {"tqc", [](R& r, int, bool) { r.para().nextTab = QTextOption::CenterTab; }},
        {"tqr", [](R& r, int, bool) { r.para().nextTab = QTextOption::RightTab; }},
        {"tqdec", [](R& r, int, bool) { r.para().nextTab = QTextOption::DelimiterTab; }},
        {"pard",
         [](R& r, int, bool) {
             // A paragraph border target is dropped too, so later border words do not act on the
             // new paragraph.
             r.para() = ParaState();
             if (r.m_borderTarget >= BorderTarget::ParagraphTop)
                 r.m_borderTarget = BorderTarget::None;
         }},
        {"ql", [](R& r, int, bool) { r.para().alignment = Qt::AlignLeft; }},
        {"qr", [](R& r, int, bool) { r.para().alignment = Qt::AlignRight; }},
        {"qc", [](R& r, int, bool) { r.para().alignment = Qt::AlignHCenter; }},
        {"qj", [](R& r, int, bool) { r.para().alignment = Qt::AlignJustify; }},
        {"qd", [](R& r, int, bool) { r.para().alignment = Qt::AlignJustify; }},
        {"li", [](R& r, int p, bool) { r.para().leftIndent = length(p); }},
        {"lin", [](R& r, int p, bool) { r.para().leftIndent = length(p); }},
        {"ri", [](R& r, int p, bool) { r.para().rightIndent = length(p); }},
        {"rin", [](R& r, int p, bool) { r.para().rightIndent = length(p); }},
        {"fi", [](R& r, int p, bool) { r.para().firstIndent = length(p); }},
        {"sb", [](R& r, int p, bool) { r.para().spaceBefore = spacing(p); }},
        {"sa", [](R& r, int p, bool) { r.para().spaceAfter = spacing(p); }},
        {"sl", [](R& r, int p, bool) { r.para().lineSpacing = length(p); }},
        {"slmult", [](R& r, int p, bool) { r.para().lineMultiple = p != 0; }},
        {"ls",
         [](R& r, int p, bool) {
             // \ls is an override number inside the override table and a paragraph's list
             // elsewhere.
             if (r.state().destination == Destination::ListOverrideTable)
                 r.m_listTable.setOverrideNumber(p);
             else
                 r.para().listOverride = p;
         }},
        {"ilvl", [](R& r, int p, bool) { r.para().listLevel = p; }},
        // Lists
        {"list", [](R& r, int, bool) { r.m_listTable.startList(); }},
        {"listlevel", [](R& r, int, bool) { r.m_listTable.startLevel(); }},
        {"levelnfc", [](R& r, int p, bool) { r.m_listTable.setLevelFormat(p); }},
        {"levelnfcn", [](R& r, int p, bool) { r.m_listTable.setLevelFormat(p); }},
        {"listoverride", [](R& r, int, bool) { r.m_listTable.startOverride(); }},
        {"listid",
         [](R& r, int p, bool) {
             if (r.state().destination == Destination::ListOverrideTable)
                 r.m_listTable.setOverrideListId(p);
             else
                 r.m_listTable.setListId(p);
         }},
        // Tables
        {"trowd", [](R& r, int, bool) { r.startRowDefinition(); }},
        {"trleft", [](R& r, int p, bool) { r.m_row.left = length(p); }},
        {"trgaph", [](R& r, int p, bool) { r.m_row.gap = spacing(p); }},
        {"trql", [](R& r, int, bool) { r.m_row.alignment = Qt::AlignLeft; }},
        {"trqc", [](R& r, int, bool) { r.m_row.alignment = Qt::AlignHCenter; }},
        {"trqr", [](R& r, int, bool) { r.m_row.alignment = Qt::AlignRight; }},
        // One padding for all sides: Qt's tables have no other.
        {"trpaddl", [](R& r, int p, bool) { r.m_row.padding = spacing(p); }},
        {"trcbpat", [](R& r, int p, bool) { r.m_row.background = r.color(p); }},
        {"trftsWidth", [](R& r, int p, bool) { r.m_row.widthType = p; }},
        {"trwWidth", [](R& r, int p, bool) { r.m_row.width = p; }},
        {"cellx",
         [](R& r, int p, bool) {
             // \cellx closes the definition being built: its borders and shading go to this cell,
             // and border words after it apply to the next one.
             r.m_row.next.right = length(p);
             r.m_row.next.hasRight = true;
             r.m_row.cells.append(r.m_row.next);
             r.m_row.next = RtfCellDef();
             r.m_borderTarget = BorderTarget::None;
         }},
        {"clbrdrt", [](R& r, int, bool) { r.m_borderTarget = BorderTarget::Top; }},
        {"clbrdrl", [](R& r, int, bool) { r.m_borderTarget = BorderTarget::Left; }},
        {"clbrdrb", [](R& r, int, bool) { r.m_borderTarget = BorderTarget::Bottom; }},
        {"clbrdrr", [](R& r, int, bool) { r.m_borderTarget = BorderTarget::Right; }},
        {"brdrt", [](R& r, int, bool) { r.setBorderTarget(BorderTarget::ParagraphTop); }},
        {"brdrb", [](R& r, int, bool) { r.setBorderTarget(BorderTarget::ParagraphBottom); }},
        {"brdrl", [](R& r, int, bool) { r.setBorderTarget(BorderTarget::ParagraphLeft); }},
        {"brdrr", [](R& r, int, bool) { r.setBorderTarget(BorderTarget::ParagraphRight); }},
        {"box", [](R& r, int, bool) { r.setBorderTarget(BorderTarget::ParagraphBox); }},
        // Lines between and beside paragraphs of one border group: not drawn.
        {"brdrbtw", [](R& r, int, bool) { r.m_borderTarget = BorderTarget::None; }},
        {"brdrbar", [](R& r, int, bool) { r.m_borderTarget = BorderTarget::None; }},
        {"brsp", [](R& r, int p, bool) { r.setBorderSpace(p); }},
        {"cbpat", [](R& r, int p, bool) { r.para().shadingBackground = p; }},
        {"cfpat", [](R& r, int p, bool) { r.para().shadingForeground = p; }},
        {"shading", [](R& r, int p, bool) { r.para().shading = qBound(0, p, 10000); }},
        {"trbrdrt", [](R& r, int, bool) { r.m_borderTarget = BorderTarget::None; }},
        {"trbrdrb", [](R& r, int, bool) { r.m_borderTarget = BorderTarget::None; }},
        {"trbrdrl", [](R& r, int, bool) { r.m_borderTarget = BorderTarget::None; }},
        {"trbrdrr", [](R& r, int, bool) { r.m_borderTarget = BorderTarget::None; }},
        {"trbrdrh", [](R& r, int, bool) { r.m_borderTarget = BorderTarget::None; }},
        {"trbrdrv", [](R& r, int, bool) { r.m_borderTarget = BorderTarget::None; }},
        {"brdrth", [](R& r, int, bool) { r.setThickBorder(); }},
        {"brdrw", [](R& r, int p, bool) { r.setBorderWidth(p); }},
        {"brdrcf", [](R& r, int p, bool) { r.setBorderColor(p); }},
        {"clvertalt", [](R& r, int, bool) { r.m_row.next.verticalAlignment = C::AlignTop; }},
        {"clvertalc", [](R& r, int, bool) { r.m_row.next.verticalAlignment = C::AlignMiddle; }},
        {"clvertalb", [](R& r, int, bool) { r.m_row.next.verticalAlignment = C::AlignBottom; }},
        {"clcbpat", [](R& r, int p, bool) { r.m_row.next.background = r.color(p); }},
        {"clmrg", [](R& r, int, bool) { r.m_row.next.merged = true; }},
        {"clvmrg", [](R& r, int, bool) { r.m_row.next.vmerged = true; }},
        {"intbl", [](R& r, int, bool) { r.para().inTable = true; }},
        {"itap",
         [](R& r, int p, bool) {
             // \itap0 takes the paragraph out of any table.
             r.para().inTable = p > 0;
             r.para().tableLevel = p;
         }},
        {"cell", [](R& r, int, bool) { r.endParagraph(ParagraphEnd::Cell); }},
        {"nestcell", [](R& r, int, bool) { r.endParagraph(ParagraphEnd::NestedCell); }},
        {"row", [](R& r, int, bool) { r.endRow(1); }},
        {"nestrow", [](R& r, int, bool) { r.endRow(qMax(2, r.paragraphTableLevel())); }},
        // One room between cells for all sides: Qt's tables have no other.
        {"trspdl", [](R& r, int p, bool) { r.m_row.spacing = spacing(p); }},
        {"trspdt", [](R& r, int p, bool) { r.m_row.spacing = spacing(p); }},
        {"trspdfl", [](R& r, int p, bool) { r.m_row.spacingUnit = p; }},
        {"trspdft", [](R& r, int p, bool) { r.m_row.spacingUnit = p; }},
        // Fields: a picture read from a shape in one is not read again from
        // its result.
        {"field", [](R& r, int, bool) { r.state().field = ++r.m_fieldCount; }},
        // Pictures
        {"pngblip", [](R& r, int, bool) { r.m_picture.type = PictureType::Png; }},
        {"jpegblip", [](R& r, int, bool) { r.m_picture.type = PictureType::Jpeg; }},
        {"wmetafile", [](R& r, int, bool) { r.m_picture.type = PictureType::Other; }},
        {"emfblip", [](R& r, int, bool) { r.m_picture.type = PictureType::Other; }},
        {"macpict", [](R& r, int, bool) { r.m_picture.type = PictureType::Other; }},
        {"dibitmap", [](R& r, int, bool) { r.m_picture.type = PictureType::Other; }},
        {"wbitmap", [](R& r, int, bool) { r.m_picture.type = PictureType::Other; }},
        {"pmmetafile", [](R& r, int, bool) { r.m_picture.type = PictureType::Other; }},
        {"picwgoal", [](R& r, int p, bool) { r.m_picture.goalWidth = spacing(p); }},
        {"pichgoal", [](R& r, int p, bool) { r.m_picture.goalHeight = spacing(p); }},
        {"picscalex",
         [](R& r, int p, bool) { r.m_picture.scaleX = p > 0 ? qMin(p, MaxPictureScale) : 100; }},
        {"picscaley",
         [](R& r, int p, bool) { r.m_picture.scaleY = p > 0 ? qMin(p, MaxPictureScale) : 100; }},
    };
    return handlers;
}

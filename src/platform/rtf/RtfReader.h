#pragma once

#include "platform/rtf/RtfListTable.h"
#include "platform/rtf/RtfModel.h"
#include "platform/rtf/RtfTextDecoder.h"
#include "platform/rtf/RtfTokenizer.h"

#include <QByteArray>
#include <QColor>
#include <QFont>
#include <QHash>
#include <QList>
#include <QSizeF>
#include <QString>
#include <QTextOption>

#include <optional>
#include <string_view>
#include <unordered_map>

// Reads RTF as word processors write it into paragraphs, tables and pictures.
// Whatever it does not know it skips; broken nesting is read as far as it goes.
class RtfReader
{
public:
    // With literalUtf8 the bytes outside \'hh escapes are UTF-8 (RTF that was
    // kept as Unicode text) instead of bytes in the document's code page.
    explicit RtfReader(bool literalUtf8 = false);

    RtfContent read(const QByteArray& rtf);

private:
    using Token = RtfTokenizer::Token;

    enum class Destination {
        Body,
        Skip,
        IgnoreText, // text is dropped, inner groups may bring it back
        FontTable,
        ColorTable,
        ListTable,
        LevelText,
        ListOverrideTable,
        Picture,
        FieldInstruction,
        BulletText,
        Background, // the page's background shape: only its properties count
        ShapeName,  // \sn of a shape property
        ShapeValue, // \sv of a shape property
        Shape,      // a drawing object: only its picture and its place count
    };
    // Which border \brdrs, \brdrw and \brdrcf describe: one of the next
    // cell's, or one or all of the paragraph's.
    enum class BorderTarget {
        None,
        Top,
        Left,
        Bottom,
        Right,
        ParagraphTop,
        ParagraphLeft,
        ParagraphBottom,
        ParagraphRight,
        ParagraphBox,
    };
    enum class PictureType { None, Png, Jpeg, Other };
    enum class ParagraphEnd { Paragraph, Cell, NestedCell };

    struct CharState {
        int font = -1; // -1: the default font (\deff)
        int halfPoints = 24;
        bool bold = false;
        bool italic = false;
        bool strike = false;
        bool overline = false;
        bool hidden = false;
        QTextCharFormat::UnderlineStyle underline = QTextCharFormat::NoUnderline;
        QTextCharFormat::VerticalAlignment verticalAlignment = QTextCharFormat::AlignNormal;
        QFont::Capitalization capitalization = QFont::MixedCase;
        int foreground = 0;
        int background = 0;
        int letterSpacing = 0; // \expndtw in twips
    };
    struct ParaState {
        Qt::Alignment alignment = Qt::AlignLeft;
        int leftIndent = 0;
        int rightIndent = 0;
        int firstIndent = 0;
        int spaceBefore = 0;
        int spaceAfter = 0;
        int lineSpacing = 0;
        bool lineMultiple = false;
        bool inTable = false;
        int tableLevel = 0; // \itap: 1 a table's cell, 2 a cell of a table in one...
        bool pageBreakBefore = false;
        int listOverride = 0;
        int listLevel = 0;
        RtfBorder borders[4]; // in the order of RtfCellDef::Side
        int borderSpace = 0;  // \brsp in twips
        int shading = -1;     // \shading in hundredths of a percent, -1: none
        int shadingForeground = 0;
        int shadingBackground = 0;
        int horizontalRule = 0; // width in percent of a rule written as a border
        bool noWrap = false;
        QList<QTextOption::Tab> tabs;
        QTextOption::TabType nextTab = QTextOption::LeftTab;
    };
    struct GroupState {
        Destination destination = Destination::Body;
        bool ownsDestination = false;
        bool starred = false;
        CharState chars;
        ParaState para;
        int unicodeSkip = 1;
        QString anchorHref;
        int field = 0; // the \field group this one is in, 0: none
        bool inShape = false;
        Destination shapeHost = Destination::Skip; // where the outermost shape stands
    };
    struct Font {
        QString name;
        int codePage = 0;
        RtfTextDecoder::SymbolChart chart = RtfTextDecoder::SymbolChart::None;
    };
    struct Picture {
        PictureType type = PictureType::None;
        int goalWidth = 0;
        int goalHeight = 0;
        int scaleX = 100;
        int scaleY = 100;
        QByteArray hex;
        QByteArray binary;
    };
    // A shape's place in twips (\shpleft...) and the picture it shows.
    struct Shape {
        int left = 0;
        int top = 0;
        int right = 0;
        int bottom = 0;
        Picture picture;
        bool pictureIsFill = false;
    };
    struct RowDef {
        QList<RtfCellDef> cells;
        RtfCellDef next;
        int left = 0;
        int gap = -1;
        int padding = -1;
        QColor background;
        int widthType = 0; // \trftsWidth
        int width = 0;     // \trwWidth
        Qt::Alignment alignment = Qt::AlignLeft;
        int spacing = 0;
        int spacingUnit = 0; // \trspdfl: 3 twips, 0 none
    };
    // What is gathered of one table while a table inside one of its cells is
    // read: the row being defined, its cells so far, the table's rows.
    struct TableLevel {
        RowDef row;
        RtfCell cell;
        QList<RtfCell> rowCells;
        bool tableOpen = false;
        RtfTable table;
    };
    using WordHandler = void (*)(RtfReader&, int param, bool hasParam);
    // What a control word means, found with one look-up: the entries point
    // into the tables below.
    struct Word {
        const Destination* destination = nullptr;
        const char16_t* character = nullptr;
        const QTextCharFormat::UnderlineStyle* underline = nullptr;
        const QTextFrameFormat::BorderStyle* border = nullptr;
        const WordHandler* handler = nullptr;
    };
    using Words = std::unordered_map<std::string_view, Word>;

    static const Words& words();
    static const QHash<QByteArray, WordHandler>& wordHandlers();
    static const QHash<QByteArray, char16_t>& characterWords();
    static const QHash<QByteArray, QTextCharFormat::UnderlineStyle>& underlineWords();
    static const QHash<QByteArray, QTextFrameFormat::BorderStyle>& borderWords();
    static const QHash<QByteArray, Destination>& destinations();

    GroupState& state() { return m_stack.last(); }
    const GroupState& state() const { return m_stack.last(); }
    CharState& chars() { return m_stack.last().chars; }
    ParaState& para() { return m_stack.last().para; }

    void handle(const Token& token);
    void openGroup();
    void closeGroup();
    void handleWord(const Token& token);
    void applyWord(const Word& word, int param, bool hasParam);
    void handleSymbol(char symbol);
    void handleText(QByteArray bytes);
    void handleHex(char byte);
    void handleBinary(const QByteArray& data);
    bool consumeSkipped();

    void setDestination(Destination destination);
    void finishDestination(Destination destination);
    void flushText();
    void appendText(const QString& text);
    void appendUnicode(int code);
    void addBodyText(QString text);
    void addRun(const QString& text, const QTextCharFormat& format);
    void fontTableText(const QString& text);
    void colorTableText(const QString& text);
    int currentCodePage() const;
    const Font& currentFont() const;
    QString symbolsMapped(const QString& text) const;
    QString textFamily() const;

    void storeFont();
    void setFontWord(int number);
    QColor color(int index) const;
    // With symbolFontFamily, the format of a symbol font's own codes: in
    // that font, not in the family of the text around them.
    QTextCharFormat charFormat(bool symbolFontFamily = false) const;
    bool familyShown(const QString& family) const;
    QTextBlockFormat blockFormat() const;

    void endParagraph(ParagraphEnd end);
    RtfParagraph takeParagraph();
    RtfListRef listFor(const ParaState& para);
    void endRow(int level);
    void addRow();
    void closeOpenRow();
    int paragraphTableLevel() const;
    void enterTableLevel(int level);
    void pageBreak();
    void finishDocument(GroupState end);

    void finishPicture();
    void insertPicture(const Picture& picture, const QSizeF& shapeSize);
    void handleShapeWord(const Token& token);
    void finishShape();
    void finishField();
    void setBorderStyle(QTextFrameFormat::BorderStyle style);
    void setThickBorder();
    void setBorderWidth(int twips);
    void setBorderColor(int index);
    void setBorderSpace(int twips);
    void setBorderTarget(BorderTarget target);
    void handleExtension(const QByteArray& word, int param);
    void setParagraphBorders(QTextBlockFormat& format) const;
    void setShading(QTextBlockFormat& format) const;
    void startRowDefinition();
    void setCapitals(QFont::Capitalization capitals, bool on);
    void setShift(int halfPoints);
    void addTabStop(int twips);
    void handleBackgroundWord(const QByteArray& word);
    void finishShapeValue();
    void finishBackgroundPicture();
    void endSection();
    QList<RtfBorder*> borderTargets();

    bool m_literalUtf8 = false;
    QList<GroupState> m_stack;
    // The state inside the document's group when its closing brace came.
    std::optional<GroupState> m_documentEnd;
    int m_flattenedGroups = 0;
    RtfTextDecoder m_decoder;
    QByteArray m_pendingBytes;
    int m_skip = 0;

    int m_defaultCodePage = 1252;
    int m_defaultFont = 0;
    QHash<int, Font> m_fonts;
    mutable QHash<QString, bool> m_familiesShown;
    mutable int m_fontQuestions = 0;
    int m_fontNumber = -1;
    int m_fontEntryDepth = 0; // groups open where the entry's \f came
    Font m_fontEntry;
    QList<QColor> m_colors;
    int m_red = 0;
    int m_green = 0;
    int m_blue = 0;
    bool m_colorGiven = false;
    RtfListTable m_listTable;
    QString m_levelText;

    QString m_bulletText;
    bool m_hasBullet = false;
    QTextListFormat::Style m_bulletOnlyStyle = QTextListFormat::ListDisc;
    bool m_previousBulletOnly = false;
    int m_bulletOnlyChain = 0;

    QString m_fieldInstruction;
    QString m_shapeName;
    QString m_shapeValue;
    Picture m_picture;
    Shape m_shape;
    int m_fieldCount = 0;
    // The field whose shape's picture was read: a copy of it in the field's
    // result is not read again.
    int m_fieldWithPicture = 0;

    RtfParagraph m_paragraph;
    bool m_pageBreakPending = false;
    RowDef m_row;
    BorderTarget m_borderTarget = BorderTarget::None;
    RtfCell m_cell;
    QList<RtfCell> m_rowCells;
    bool m_tableOpen = false;
    // The tables around the one being read, the outermost first, when it
    // lies in a cell; the table of a nested level is kept in m_nestedTable.
    QList<TableLevel> m_outerTables;
    RtfTable m_nestedTable;

    RtfContent m_content;
};

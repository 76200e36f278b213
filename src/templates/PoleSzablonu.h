#pragma once

#include <QTextEdit>

class QImage;

// The text of the template editor. Besides what QTextEdit does it puts a
// copied selection on the clipboard as RTF too, and takes pasted or dropped
// RTF (as word processors put it on the clipboard),
// pictures and picture files; turns a web address just typed into a link;
// and follows a link clicked with Ctrl.
class PoleSzablonu : public QTextEdit
{
    Q_OBJECT

public:
    // Widest a picture is shown: the width of an A4 page within 20 mm
    // margins, in printout pixels (1/96 inch).
    static constexpr int MaksymalnaSzerokoscObrazu = 642;

    explicit PoleSzablonu(QWidget* parent = nullptr);

    // Lays the text out as a printout lays out its header: lines exactly as
    // wide as the header's (szerokosc in printout pixels, its fraction kept),
    // a few pixels of room on the screen at the left and the right, and
    // design metrics. Needed again after the document is read, as reading
    // sets its margins anew.
    void UlozJakNaglowekWydruku(double szerokosc);
    // The room on the screen beside the text, in pixels.
    static constexpr double MiejsceObokTekstu = 4;

    // Inserts a picture at the caret, no wider than the page. The document
    // keeps it as PNG or JPEG data, so it is saved as it is; a picture much
    // larger than it is shown is stored smaller. False for no picture.
    bool WstawObraz(const QImage& obraz, const QByteArray& dane = QByteArray());
    bool WstawObrazZPliku(const QString& plik);
    // Inserts another document's text at the caret with its formatting and
    // pictures.
    void WstawDokument(const QTextDocument& zrodlo);
    // Turns the web address just before the caret into a link; true when it
    // did.
    bool ZamienAdresNaLacze();
    // Tab and Shift+Tab in a table: the whole next or previous cell is
    // selected; Tab in the last cell adds a row. False outside a table.
    bool PrzejdzDoKomorki(bool nastepna);

    static bool JestAdresem(const QString& tekst);
    // What opening a link's target hands the desktop: "www." gets "http://".
    static QString AdresDoOtwarcia(const QString& cel);

protected:
    QMimeData* createMimeDataFromSelection() const override;
    bool canInsertFromMimeData(const QMimeData* zrodlo) const override;
    void insertFromMimeData(const QMimeData* zrodlo) override;
    void keyPressEvent(QKeyEvent* zdarzenie) override;
    void mouseReleaseEvent(QMouseEvent* zdarzenie) override;
    void mouseMoveEvent(QMouseEvent* zdarzenie) override;
};

/*
 * Exercises every program window by keyboard alone. oknaProgramu and oknaWKazdymTrybie list
 * factories that build each window ready to show; pokazModalnie shows one as exec() would, and
 * stronyZakladek with pokazStrone steps through each visible tab page. Helpers collect the
 * controls Tab can reach, walk them with Tab, and compare the walk with reading order taken from
 * widget and layout geometry. The form tests type into fields in the expected Tab order through
 * wypelnijKlawiatura. The working-day test chains modal windows through KrokiOkien callbacks and
 * presses each button by key, then checks the database and the printed PDF.
 */
#include "NumeryTestowe.h"
#include "OknaModalne.h"
#include "TestZBaza.h"

#include "OknaProgramu.h"
#include "dictionaries/FormWybor_slownik.h"
#include "dictionaries/SlownikEdycja.h"
#include "documents/RaportForm.h"
#include "examinations/BadaniaLista.h"
#include "examinations/BadanieForm.h"
#include "patients/ImportCSV.h"
#include "patients/PacjenciLista.h"
#include "patients/PacjentEdycja.h"
#include "prescriptions/DaneRecepty.h"
#include "prescriptions/FormPodsumowanieWydruku.h"
#include "prescriptions/LekEdycja.h"
#include "prescriptions/LekiLista.h"
#include "prescriptions/PulaEdycja.h"
#include "prescriptions/ReceptyDrukowanie.h"
#include "prescriptions/RovantaFormularz.h"
#include "printing/Drukarka.h"
#include "printing/PreviewFrm.h"
#include "printing/UnitKartaWydruk.h"
#include "profiles/BadanieTypEdycja.h"
#include "profiles/SwiadczeniodawcaForm.h"
#include "profiles/UnitObliczSubChemiczna.h"
#include "settings/Sciezki.h"
#include "settings/Ustawienia.h"
#include "shell/FormLogin.h"
#include "shell/FormNawigatorKestrin.h"
#include "shell/FormOProgramie.h"
#include "shell/UstawieniaProgramu.h"
#include "templates/UnitEdytorHTML.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QKeySequence>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMap>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>

#include <functional>
#include <memory>
#include <string_view>

namespace
{

// Every window of the program, as each opens.
OknaDoSprawdzenia oknaProgramu()
{
    // Starts from the windows that need no preparing and replaces the factories of the two that
    // must be prepared before they are shown.
    OknaDoSprawdzenia okna = oknaBezPrzygotowania();
    for (auto& [nazwa, utworz] : okna) {
        // Matched by name, so an entry whose name differs keeps the factory it came with.
        if (std::string_view(nazwa) == "TFormBadanieForm")
            utworz = [] {
                // A new gastroscopy: all three extra fields.
                auto okno = std::make_unique<TFormBadanieForm>();
                okno->Przygotuj(-3, nullptr, -1, false);
                return okno;
            };
        else if (std::string_view(nazwa) == "TFormLekDodaj")
            utworz = [] {
                auto okno = std::make_unique<TFormLekDodaj>();
                okno->Przygotuj(true);
                return okno;
            };
    }
    // Adds windows that are not in the base list, plus the provider window in mode 3.
    const OknaDoSprawdzenia dalsze = {
        {"TFormSlownikWybor", [] { return std::make_unique<TFormSlownikWybor>(); }},
        {"TFormSlownikEdycja", [] { return std::make_unique<TFormSlownikEdycja>(); }},
        {"TFormPulaDodaj", [] { return std::make_unique<TFormPulaDodaj>(); }},
        {"TFormPodsumowanieW", [] { return std::make_unique<TFormPodsumowanieW>(); }},
        {"TFormSwiadczeniodawca w trybie 3",
         [] {
             auto okno = std::make_unique<TFormSwiadczeniodawca>();
             okno->PokazDane(3);
             return okno;
         }},
    };
    okna.insert(okna.end(), dalsze.begin(), dalsze.end());
    // TFormRaportGen builds a different form for each kind from 1 to 10, so each kind is checked
    // as its own window. rodzaj is captured by value because the lambda runs after the loop has
    // ended.
    for (int rodzaj = 1; rodzaj <= 10; ++rodzaj)
        okna.emplace_back("TFormRaportGen", [rodzaj] {
            auto okno = std::make_unique<TFormRaportGen>();
            okno->UtworzFormularz(rodzaj);
            return okno;
        });
    return okna;
}

// A control with parts of its own (a spin box, a combo box): Tab reaches it
// through one of them.
QWidget* calaKontrolka(QWidget* w, QWidget* okno)
{
    // Climbs from w towards okno and keeps the outermost spin box or combo box it passes. For
    // example, the line edit inside a QSpinBox maps to the QSpinBox, and a plain line edit maps to
    // itself.
    QWidget* cala = w;
    for (QWidget* p = w->parentWidget(); p && p != okno; p = p->parentWidget())
        if (qobject_cast<QAbstractSpinBox*>(p) || qobject_cast<QComboBox*>(p))
            cala = p;
    return cala;
}

// What a user can reach with Tab in the window as it shows now.
QList<QWidget*> wejscia(QWidget* okno)
{
    QList<QWidget*> lista;
    // Skips widgets in another top-level window and those that are hidden or disabled. It also
    // skips widgets Tab does not stop at, those that hand focus to a proxy, and the inner parts of
    // composite controls, so each control is listed once.
    for (QWidget* w : okno->findChildren<QWidget*>()) {
        if (w->window() != okno || !w->isVisible() || !w->isEnabled() ||
            !(w->focusPolicy() & Qt::TabFocus) || w->focusProxy() || calaKontrolka(w, okno) != w)
            continue;
        lista.append(w);
    }
    return lista;
}

QString nazwa(QWidget* w)
{
    // Class and object name together, used in failure messages.
    return QString::fromLatin1(w->metaObject()->className()) + u' ' + w->objectName();
}

// The layout of `w`'s parent that holds `w` itself, or nullptr.
QLayout* ukladZ(QLayout* uklad, QObject* szukany)
{
    // Searches depth first: returns the innermost layout whose items hold szukany directly,
    // whether szukany is a widget or a nested layout, or nullptr when no item at any depth holds
    // it.
    for (int i = 0; i < uklad->count(); ++i) {
        QLayoutItem* element = uklad->itemAt(i);
        if (!element)
            continue;
        if (element->widget() == szukany || element->layout() == szukany)
            return uklad;
        if (element->layout())
            if (QLayout* w = ukladZ(element->layout(), szukany))
                return w;
    }
    return nullptr;
}

// One block on the way up from a control: a widget, a layout or the window, with its rectangle
// mapped into the window.
struct Wezel {
    QObject* obiekt;
    QRect prostokat; // in the window's coordinates
};

// The widget and its enclosing layouts and widgets up to the window: the
// blocks a reader goes through one after another.
QList<Wezel> bloki(QWidget* w, QWidget* okno)
{
    QList<Wezel> lista;
    QWidget* biezacy = w;
    while (biezacy && biezacy != okno) {
        // Each rectangle is mapped to the window so that rectangles from different levels can be
        // compared.
        lista.append({biezacy, QRect(biezacy->mapTo(okno, QPoint(0, 0)), biezacy->size())});
        QWidget* rodzic = biezacy->parentWidget();
        if (!rodzic)
            break;
        if (rodzic->layout()) {
            QObject* szukany = biezacy;
            // Climbs the parent's layout tree from the layout holding biezacy out to the parent's
            // top layout, adding each one. Layout geometry is in the parent's coordinates, hence
            // the mapping from rodzic.
            while (QLayout* uklad = ukladZ(rodzic->layout(), szukany)) {
                const QRect g = uklad->geometry();
                lista.append({uklad, QRect(rodzic->mapTo(okno, g.topLeft()), g.size())});
                // The parent's own layout is the last one added before the climb moves up to the
                // parent widget.
                if (uklad == rodzic->layout())
                    break;
                szukany = uklad;
            }
        }
        biezacy = rodzic;
    }
    // Every list ends with the window, so any two lists share at least this block.
    lista.append({okno, okno->rect()});
    return lista;
}

// Reading order: the next block lies below the previous one, or beside it to
// the right on the same line.
bool poKolei(QWidget* a, QWidget* b, QWidget* okno, QString* opis = nullptr)
{
    // Finds the first block the two chains share; the blocks just inside it, one on each side, are
    // the siblings whose positions decide the order.
    const QList<Wezel> blokiA = bloki(a, okno);
    const QList<Wezel> blokiB = bloki(b, okno);
    for (qsizetype i = 0; i < blokiA.size(); ++i) {
        for (qsizetype j = 0; j < blokiB.size(); ++j) {
            if (blokiA[i].obiekt != blokiB[j].obiekt)
                continue;
            // An index of zero means the shared block is a or b itself: one contains the other,
            // which counts as in order.
            if (i == 0 || j == 0)
                return true; // one inside the other
            const QRect pa = blokiA[i - 1].prostokat;
            const QRect pb = blokiB[j - 1].prostokat;
            // Two pixels of overlap are allowed for frames and spacing.
            constexpr int luz = 2;
            if (opis)
                QDebug(opis) << blokiA[i - 1].obiekt << pa << blokiB[j - 1].obiekt << pb;
            // Below means b's top is at or under a's bottom, within the slack. For example, if a
            // has top 10 and height 20, its QRect bottom() is 29, so b with top 28 passes because
            // 28 >= 27.
            const bool nizej = pb.top() >= pa.bottom() - luz;
            // Beside means the rectangles overlap vertically and b starts at or to the right of
            // a's right edge, within the slack.
            const bool obok =
                pb.top() < pa.bottom() && pb.bottom() > pa.top() && pb.left() >= pa.right() - luz;
            return nizej || obok;
        }
    }
    return false;
}

// Tab from the control that has the focus round to it again. A description
// editor keeps Tab as text; the user leaves it as Qt's focus chain would.
QList<QWidget*> przejdzTabem(QWidget* okno, const QList<QWidget*>& mozliwe, QStringList& bledy)
{
    // Starts from the current focus if it is in this window. Otherwise it starts from the first
    // control in the focus chain that is in mozliwe, giving an empty path when there is none.
    QWidget* pierwszy = QApplication::focusWidget();
    if (!pierwszy || pierwszy->window() != okno) {
        pierwszy = okno->nextInFocusChain();
        while (pierwszy != okno && !mozliwe.contains(calaKontrolka(pierwszy, okno)))
            pierwszy = pierwszy->nextInFocusChain();
        if (pierwszy == okno)
            return {};
        pierwszy->setFocus(Qt::TabFocusReason);
    }
    QList<QWidget*> droga{calaKontrolka(pierwszy, okno)};
    // At most 400 Tab presses; a walk that has not come back to its start by then is reported as
    // an error.
    for (int krok = 0; krok < 400; ++krok) {
        QWidget* przed = QApplication::focusWidget();
        if (!przed)
            break;
        QTest::keyClick(przed, Qt::Key_Tab);
        QWidget* po = QApplication::focusWidget();
        // A date goes from day to month to year, a table from cell to cell,
        // before Tab leaves them.
        for (int czesc = 0; po == przed && czesc < 20 &&
                            (qobject_cast<QAbstractSpinBox*>(calaKontrolka(przed, okno)) ||
                             qobject_cast<QAbstractItemView*>(przed));
             ++czesc) {
            // Up to 20 more Tabs while the focus stays inside a spin box (a date's sections) or an
            // item view (its cells), until the focus leaves it.
            QTest::keyClick(przed, Qt::Key_Tab);
            po = QApplication::focusWidget();
        }
        // In a window with a single reachable control, focus that stays put is the whole round.
        if (po == przed && mozliwe.size() == 1)
            return droga;
        if (po == przed) {
            // Only a widget with the property kestrinTabulatorWTekscie may keep Tab; any other
            // widget that holds the focus is an error and ends the walk.
            if (!przed->property("kestrinTabulatorWTekscie").toBool()) {
                bledy << QStringLiteral("Tab zostaje w ") + nazwa(przed);
                break;
            }
            // For such an editor, moves on as the focus chain would, skipping widgets not in
            // mozliwe, and continues the round from there.
            po = przed->nextInFocusChain();
            while (po != przed && !mozliwe.contains(calaKontrolka(po, okno)))
                po = po->nextInFocusChain();
            po->setFocus(Qt::TabFocusReason);
        }
        QWidget* cala = calaKontrolka(po, okno);
        // Back at the first control, so the round is complete.
        if (cala == droga.constFirst())
            return droga;
        // Consecutive steps inside the same composite control are recorded once.
        if (cala != droga.constLast())
            droga.append(cala);
    }
    bledy << QStringLiteral("Tab nie wraca do początku");
    return droga;
}

// Each tab page in turn, with the pages above it chosen.
QList<std::pair<QTabWidget*, int>> stronyZakladek(QWidget* okno)
{
    // The first entry, {nullptr, -1}, means the window as shown, with no page chosen.
    QList<std::pair<QTabWidget*, int>> strony{{nullptr, -1}};
    for (QTabWidget* zakladki : okno->findChildren<QTabWidget*>())
        for (int i = 0; i < zakladki->count(); ++i)
            if (zakladki->isTabEnabled(i) && zakladki->isTabVisible(i))
                strony.append({zakladki, i});
    return strony;
}

void pokazStrone(QWidget* okno, QTabWidget* zakladki, int indeks)
{
    if (!zakladki)
        return;
    // Selects, in every tab widget, the page that contains zakladki, so a nested tab widget is
    // really visible before its own page is set.
    for (QTabWidget* nad : okno->findChildren<QTabWidget*>())
        for (int i = 0; i < nad->count(); ++i)
            if (nad->widget(i)->isAncestorOf(zakladki))
                nad->setCurrentIndex(i);
    zakladki->setCurrentIndex(indeks);
}

// One step of filling a window in by keyboard: the control Tab has come to,
// and what the user types there (" " ticks a box or presses a button).
struct Krok {
    const char* pole;
    // Empty text types nothing: the step only checks that Tab stops at pole.
    QString tekst;
};

// Types a text key by key; Polish letters come as the text of a key Qt
// does not name, as a Polish keyboard layout sends them.
void pisz(QWidget* pole, const QString& tekst)
{
    for (QChar znak : tekst) {
        // ASCII characters are sent as key presses; any other character is sent as an unnamed key
        // carrying it as text.
        if (znak.unicode() < 128)
            QTest::keyClick(pole, char(znak.unicode()));
        else
            QTest::sendKeyEvent(QTest::Click, pole, Qt::Key_unknown, QString(znak), Qt::NoModifier);
    }
}

// Types each step into the control that has the focus, then Tab; gives the
// controls the focus was on, so a wrong turn shows where it went.
QStringList wypelnijKlawiatura(QWidget* okno, const std::vector<Krok>& kroki)
{
    QStringList droga;
    for (const Krok& krok : kroki) {
        // Stops when nothing has the focus; the returned path is then shorter than the steps, and
        // the caller's comparison shows where it stopped.
        QWidget* fokus = QApplication::focusWidget();
        if (!fokus)
            break;
        QWidget* cala = calaKontrolka(fokus, okno);
        droga << cala->objectName();
        // At a wrong control the name is recorded and the walk stops, so the path ends at the
        // first place where the order differs.
        if (cala->objectName() != QLatin1String(krok.pole))
            break;
        // A single space is sent as the Space key, which ticks a box or presses a button.
        if (krok.tekst == QLatin1String(" "))
            QTest::keyClick(fokus, Qt::Key_Space);
        else
            pisz(fokus, krok.tekst);
        // A date takes Tab from day to month to year before it lets go.
        for (int czesc = 0; czesc < 3 && okno->isVisible() && QApplication::focusWidget() &&
                            calaKontrolka(QApplication::focusWidget(), okno) == cala;
             ++czesc) {
            // A control that is not a spin box gets one Tab, and a spin box up to three, until the
            // focus leaves it. The loop also stops if the window has closed, for example after a
            // button press.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            if (!qobject_cast<QAbstractSpinBox*>(cala))
                break;
        }
    }
    return droga;
}

// The expected path: the step names in order, which wypelnijKlawiatura's result is compared with.
QStringList nazwy(const std::vector<Krok>& kroki)
{
    QStringList n;
    for (const Krok& k : kroki)
        n << QLatin1String(k.pole);
    return n;
}

class KlawiaturaTest : public TestZBaza
{
protected:
    // Shown as exec() shows it: modal over the main window, and active.
    static void pokazModalnie(QWidget& okno)
    {
        // Application modal and active, as exec() would leave it, but show() returns, so the test
        // keeps control.
        okno.setWindowModality(Qt::ApplicationModal);
        // The whole of it, as on a screen large enough.
        okno.resize(okno.size().expandedTo(okno.sizeHint()));
        okno.show();
        // Activated and its events processed, so focus is set and key events reach this window
        // before the checks.
        QApplication::setActiveWindow(&okno);
        okno.activateWindow();
        QCoreApplication::processEvents();
    }
};

TEST_F(KlawiaturaTest, F1OtwieraPomocZKazdegoOkna)
{
    // Its start-up reports the missing data file; the windows need none.
    auto glowne = std::make_unique<TFormPanelGlownyKestrin>(tempPath("program/wendora"));
    glowne->show();
    dialogs.messages.clear();
    auto okna = oknaProgramu();
    // A null factory stands for the main window itself, which is shown once and reused.
    okna.emplace_back("TFormPanelGlownyKestrin", nullptr);
    for (const auto& [tytul, utworz] : okna) {
        std::unique_ptr<QWidget> wlasne = utworz ? utworz() : nullptr;
        QWidget* okno = wlasne ? wlasne.get() : glowne.get();
        if (wlasne)
            pokazModalnie(*okno);
        else
            QApplication::setActiveWindow(okno);
        dialogs.opened.clear();
        // Keys go to the focused widget, or to the window when nothing has the focus.
        QWidget* cel = QApplication::focusWidget() ? QApplication::focusWidget() : okno;
        QTest::keyClick(cel, Qt::Key_F1);
        // F1 must open the help page at the anchor named after the window's class, and nothing
        // else.
        EXPECT_EQ(dialogs.opened, QStringList{gSciezkaProgramu + "help.html#" +
                                              okno->metaObject()->className()})
            << tytul;
    }
}

TEST_F(KlawiaturaTest, TabIdzieWKolejnosciCzytaniaIPrzechodziPrzezWszystko)
{
    auto okna = oknaProgramu();
    // The main window gets its own factory here because it needs a program path.
    okna.emplace_back("TFormPanelGlownyKestrin", [this] {
        return std::make_unique<TFormPanelGlownyKestrin>(tempPath("program/wendora"));
    });
    for (const auto& [tytul, utworz] : okna) {
        std::unique_ptr<QWidget> okno = utworz();
        pokazModalnie(*okno);
        // Every visible page of each tab widget, plus the window as shown with no page chosen.
        for (const auto& [zakladki, indeks] : stronyZakladek(okno.get())) {
            pokazStrone(okno.get(), zakladki, indeks);
            QCoreApplication::processEvents();
            const QString gdzie =
                QString::fromLatin1(tytul) +
                (zakladki ? u' ' + zakladki->tabText(indeks).trimmed() : QString());
            QStringList bledy;
            const QList<QWidget*> mozliwe = wejscia(okno.get());
            const QList<QWidget*> droga = przejdzTabem(okno.get(), mozliwe, bledy);
            // Round the window once: one step only, from the end back to
            // the beginning, goes against the reading order.
            QStringList wstecz;
            for (qsizetype i = 0; i < droga.size(); ++i) {
                QWidget* a = droga[i];
                // Pairs wrap round, so the last control is compared with the first.
                QWidget* b = droga[(i + 1) % droga.size()];
                QString opis;
                if (!poKolei(a, b, okno.get(), &opis))
                    wstecz << nazwa(a) + QStringLiteral(" -> ") + nazwa(b) + u' ' + opis;
            }
            // Exactly one backward step is the wrap-around; more than one means Tab goes against
            // the reading order somewhere.
            if (wstecz.size() > 1)
                bledy << wstecz;
            for (QWidget* w : mozliwe) {
                // Of a group of radio buttons Tab stops at the chosen one.
                auto* radio = qobject_cast<QRadioButton*>(w);
                // A radio button counts as reached if any radio button with the same parent was on
                // the path, provided it is auto-exclusive.
                const bool grupaOsiagnieta =
                    radio && radio->autoExclusive() &&
                    std::any_of(droga.begin(), droga.end(), [radio](QWidget* d) {
                        return qobject_cast<QRadioButton*>(d) &&
                               d->parentWidget() == radio->parentWidget();
                    });
                if (!droga.contains(w) && !grupaOsiagnieta)
                    bledy << QStringLiteral("nieosiągalne: ") + nazwa(w);
            }
            EXPECT_TRUE(bledy.isEmpty())
                << qPrintable(gdzie) << ":\n  " << qPrintable(bledy.join(QLatin1String("\n  ")));
        }
    }
}

// Multi-line fields of form windows pass Tab on; the description editors,
// where a tab is text, keep it.
TEST_F(KlawiaturaTest, PolaWielowierszowePrzekazujaTab)
{
    // The two editors, named here, that keep Tab as text.
    const QStringList trzymajaTab = {"RichEdit1", "RichViewEdit1"};
    for (const auto& [tytul, utworz] : oknaProgramu()) {
        std::unique_ptr<QWidget> okno = utworz();
        pokazModalnie(*okno);
        for (QTextEdit* pole : okno->findChildren<QTextEdit*>()) {
            // Read-only fields are not checked.
            if (!pole->isReadOnly()) {
                EXPECT_EQ(pole->tabChangesFocus(), !trzymajaTab.contains(pole->objectName()))
                    << tytul << " " << qPrintable(pole->objectName());
            }
        }
        for (QPlainTextEdit* pole : okno->findChildren<QPlainTextEdit*>()) {
            if (!pole->isReadOnly()) {
                EXPECT_TRUE(pole->tabChangesFocus())
                    << tytul << " " << qPrintable(pole->objectName());
            }
        }
    }
}

// Windows as they open in each of their modes, for the keys that depend on
// what pages a mode shows.
OknaDoSprawdzenia oknaWKazdymTrybie(const QString& program)
{
    OknaDoSprawdzenia okna = oknaProgramu();
    // Provider window modes 2 and 4 and settings window modes 1 and 2 show different pages, so
    // each is listed separately; tryb is captured by value.
    for (int tryb : {2, 4})
        okna.emplace_back(tryb == 2 ? "TFormSwiadczeniodawca w trybie 2"
                                    : "TFormSwiadczeniodawca w trybie 4",
                          [tryb] {
                              auto okno = std::make_unique<TFormSwiadczeniodawca>();
                              okno->PokazDane(tryb);
                              return okno;
                          });
    for (int tryb : {1, 2})
        okna.emplace_back(tryb == 1 ? "TFormUstawieniaProgramu w trybie 1"
                                    : "TFormUstawieniaProgramu w trybie 2",
                          [tryb] {
                              auto okno = std::make_unique<TFormUstawieniaProgramu>();
                              okno->UstawTryb(tryb);
                              okno->UkryjNieuzywaneOpcje();
                              return okno;
                          });
    okna.emplace_back("TFormPanelGlownyKestrin",
                      [program] { return std::make_unique<TFormPanelGlownyKestrin>(program); });
    return okna;
}

// The buttons Enter should press: push and tool buttons a user can reach.
QList<QAbstractButton*> przyciskiOkna(QWidget* okno)
{
    QList<QAbstractButton*> lista;
    for (QAbstractButton* p : okno->findChildren<QAbstractButton*>()) {
        // The same filter as wejscia, but without collapsing composite controls, and only for push
        // and tool buttons.
        if (p->window() != okno || !p->isVisible() || !p->isEnabled() ||
            !(p->focusPolicy() & Qt::TabFocus))
            continue;
        if (qobject_cast<QPushButton*>(p) || qobject_cast<QToolButton*>(p))
            lista.append(p);
    }
    return lista;
}

// Enter on a button that has the focus presses it, in every window and on
// every page; the button's own work is left out (its handlers are
// disconnected), so only the press is counted.
TEST_F(KlawiaturaTest, EnterNaciskaPrzyciskZFokusem)
{
    for (const auto& [tytul, utworz] : oknaWKazdymTrybie(tempPath("program/wendora"))) {
        std::unique_ptr<QWidget> okno = utworz();
        pokazModalnie(*okno);
        dialogs.messages.clear();
        for (const auto& [zakladki, indeks] : stronyZakladek(okno.get())) {
            pokazStrone(okno.get(), zakladki, indeks);
            QCoreApplication::processEvents();
            for (QAbstractButton* p : przyciskiOkna(okno.get())) {
                // Drops every connection to the three signals, so a press does nothing but emit;
                // the spy is connected afterwards and counts the clicked emissions.
                QObject::disconnect(p, &QAbstractButton::clicked, nullptr, nullptr);
                QObject::disconnect(p, &QAbstractButton::pressed, nullptr, nullptr);
                QObject::disconnect(p, &QAbstractButton::released, nullptr, nullptr);
                QSignalSpy nacisniecia(p, &QAbstractButton::clicked);
                p->setFocus(Qt::TabFocusReason);
                // Return on a focused button must emit clicked exactly once.
                QTest::keyClick(p, Qt::Key_Return);
                EXPECT_EQ(nacisniecia.size(), 1)
                    << tytul << ' ' << qPrintable(p->objectName()) << ' ' << qPrintable(p->text());
                // If a press closed the window anyway, it is shown again for the next button.
                if (!okno->isVisible())
                    pokazModalnie(*okno);
            }
        }
    }
}

// Enter in an edit goes to the window's default button, however the focus
// went over the other buttons before.
TEST_F(KlawiaturaTest, EnterWPoluNaciskaDomyslnyPrzycisk)
{
    TFormUstawieniaProgramu okno;
    okno.UstawTryb(1);
    pokazModalnie(okno);
    // The focus passes over another button first; Return in the edit must still reach the default
    // button, not the last focused one.
    okno.findChild<QPushButton*>("ButtonZamknij")->setFocus(Qt::TabFocusReason);
    auto* miejscowosc = okno.findChild<QLineEdit*>("EditMsc");
    miejscowosc->setFocus(Qt::TabFocusReason);
    miejscowosc->setText("Sopot");
    QTest::keyClick(miejscowosc, Qt::Key_Return);
    EXPECT_EQ(okno.result(), QDialog::Accepted);
    // Accepting applied the typed town to gMsc.
    EXPECT_EQ(gMsc, "Sopot");
}

// Ctrl+Tab shows only the pages whose tabs the user sees, from every page.
TEST_F(KlawiaturaTest, CtrlTabPomijaUkryteStrony)
{
    for (const auto& [tytul, utworz] : oknaWKazdymTrybie(tempPath("program/wendora"))) {
        std::unique_ptr<QWidget> okno = utworz();
        pokazModalnie(*okno);
        for (QTabWidget* zakladki : okno->findChildren<QTabWidget*>()) {
            if (!zakladki->isVisible() || zakladki->count() < 2)
                continue;
            QStringList pokazane;
            // Twice as many Ctrl+Tab presses as there are pages cover a full cycle, starting from
            // every page.
            for (int krok = 0; krok < 2 * zakladki->count(); ++krok) {
                QWidget* cel = QApplication::focusWidget();
                // Sent to the focused widget when it is inside this tab widget, otherwise to the
                // tab widget itself.
                if (!cel || !zakladki->isAncestorOf(cel))
                    cel = zakladki;
                QTest::keyClick(cel, Qt::Key_Tab, Qt::ControlModifier);
                const int biezaca = zakladki->currentIndex();
                // Any page reached whose tab is hidden is recorded as an error.
                if (!zakladki->isTabVisible(biezaca))
                    pokazane << zakladki->tabText(biezaca).trimmed();
            }
            EXPECT_TRUE(pokazane.isEmpty()) << tytul << ' ' << qPrintable(zakladki->objectName())
                                            << ": " << qPrintable(pokazane.join(", "));
        }
    }
}

// No two buttons a window shows at once answer to the same Alt letter.
TEST_F(KlawiaturaTest, PrzyciskiMajaRozneLitery)
{
    for (const auto& [tytul, utworz] : oknaWKazdymTrybie(tempPath("program/wendora"))) {
        std::unique_ptr<QWidget> okno = utworz();
        pokazModalnie(*okno);
        for (const auto& [zakladki, indeks] : stronyZakladek(okno.get())) {
            pokazStrone(okno.get(), zakladki, indeks);
            QCoreApplication::processEvents();
            QMap<QKeySequence, QStringList> litery;
            for (QAbstractButton* p : okno->findChildren<QAbstractButton*>()) {
                if (p->window() != okno.get() || !p->isVisible())
                    continue;
                // The Alt key taken from the & marker in the button's text; buttons without a
                // marker are skipped.
                const QKeySequence litera = QKeySequence::mnemonic(p->text());
                if (!litera.isEmpty())
                    litery[litera] << p->text();
            }
            // Each letter must belong to a single button on each page.
            for (auto it = litery.cbegin(); it != litery.cend(); ++it)
                EXPECT_EQ(it.value().size(), 1)
                    << tytul << (zakladki ? " " + zakladki->tabText(indeks).toStdString() : "")
                    << ": " << qPrintable(it.key().toString()) << " "
                    << qPrintable(it.value().join(" | "));
        }
    }
}

// A new profile typed in the order the window shows its fields.
TEST_F(KlawiaturaTest, ProfilWpisanyZKlawiatury)
{
    TFormSwiadczeniodawca okno;
    okno.profil.PROFIL_NAZWA = QStringLiteral("nowy profil");
    // Loads okno.profil through the database with id -1; on failure the database's last error is
    // printed.
    ASSERT_TRUE(baza->WczytajProfil(okno.profil, -1, true)) << qPrintable(baza->OstatniBlad());
    okno.PokazDane(2);
    pokazModalnie(okno);
    auto* nazwa = okno.findChild<QLineEdit*>("AdvEditProfil1");
    // Selected so that the first typed text replaces the prefilled name.
    nazwa->selectAll();
    // Steps with empty text check that Tab passes each field, box and button in order without
    // touching it. Space on Button3 ends the walk and accepts the dialog, as result() then shows.
    const std::vector<Krok> kroki = {
        {"AdvEditProfil1", "Pracownia Łódź"},
        {"AdvOfficeCheckBoxWlasneSzablony", ""},
        {"AdvEditLekImie1", "Żaneta"},
        {"AdvEditLekNaz1", "Śliwińska"},
        {"AdvEditLekTytul", "dr n. med."},
        {"AdvOfficeCheckBoxPass", " "},
        {"AdvEditPass1", "tajne"},
        {"AdvEditPass2", "tajne"},
        {"Button7", ""},
        {"Button11", ""},
        {"Button9", ""},
        {"Button8", ""},
        {"MemoStopka", "Zapraszamy ponownie"},
        {"Button3", " "},
    };
    nazwa->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(wypelnijKlawiatura(&okno, kroki), nazwy(kroki));
    EXPECT_EQ(okno.result(), QDialog::Accepted);
    EXPECT_EQ(dialogs.messages, QStringList());
    // Reads the saved row back by the profile's id.
    EXPECT_TRUE(baza->WykonajSQL(
        QStringLiteral("select PROFIL_NAZWA, LekarzImie, LekarzaNaz, LEKARZ_TYTUL, PASS, STOPKA "
                       "from D_SWIAD where ids=?"),
        true, {okno.profil.ids}));
    ASSERT_TRUE(baza->ADOQuery.next());
    QStringList wiersz;
    for (int i = 0; i < 6; ++i)
        wiersz << baza->ADOQuery.value(i).toString();
    EXPECT_EQ(wiersz, QStringList({"Pracownia Łódź", "Żaneta", "Śliwińska", "dr n. med.", "tajne",
                                   "Zapraszamy ponownie"}));
}

// A new patient typed in the order the window shows its fields.
TEST_F(KlawiaturaTest, PacjentWpisanyZKlawiatury)
{
    gWlaczRecepty = true;
    TFormPacjentDodaj okno;
    // Reset to an empty patient before Przygotuj.
    okno.zbior = _PacjentInfo();
    okno.Przygotuj(true);
    pokazModalnie(okno);
    const std::vector<Krok> kroki = {
        {"AdvEditNazwaPesel", "85123100000"},
        {"AdvEditImie", "Anna"},
        {"AdvEditNazwisko", "Łącka"},
        {"AdvEditDataUr", ""},
        {"AdvEditInny", ""},
        {"AdvEditKod", "00-950"},
        {"AdvEditMiejscowosc", "Warszawa"},
        {"AdvEditUlica", "Długa"},
        {"AdvEditNumerDomu", "5"},
        {"AdvEditNumerMieszkania", "7a"},
        {"AdvEditTelefon", "600100200"},
        {"AdvOfficeComboBoxOdzial", "07"},
        {"AdvOfficeComboBoxUpr", ""},
        {"AdvOfficeCheckBoxProF", ""},
        {"AdvOfficeCheckBoxProA", " "},
        {"Button3", " "},
    };
    EXPECT_EQ(wypelnijKlawiatura(&okno, kroki), nazwy(kroki));
    EXPECT_EQ(okno.result(), QDialog::Accepted);
    // Saving gave the patient a positive id, which is used to read the row back.
    ASSERT_GT(okno.zbior.idp, 0);
    const auto w = wiersz(okno.zbior.idp);
    EXPECT_EQ(w.value("pesel"), "85123100000");
    EXPECT_EQ(w.value("imie"), "Anna");
    EXPECT_EQ(w.value("nazwisko"), "Łącka");
    EXPECT_EQ(w.value("kod"), "00-950");
    EXPECT_EQ(w.value("miejscowosc"), "Warszawa");
    EXPECT_EQ(w.value("ulica"), "Długa");
    EXPECT_EQ(w.value("mumerMieszkania"), "7a");
    // Only the start is checked: the stored value begins with the typed code 07.
    EXPECT_TRUE(w.value("oddzialNFZ").startsWith("07")) << qPrintable(w.value("oddzialNFZ"));
    EXPECT_EQ(w.value("proA"), "1");
}

// A prescription with one drug typed in the order the window shows its
// fields.
TEST_F(KlawiaturaTest, ReceptaWpisanaZKlawiatury)
{
    TFormDaneRecepty okno;
    _ReceptaInfo r;
    r.typRecepty = "Rp";
    r.uprawnienia = "x";
    okno.UstawRecepte(r, false, false);
    okno.Przygotuj();
    pokazModalnie(okno);
    // Space on AdvOfficeCheckBoxCykliczna ticks it, which is checked as wynik.cykliczna at the
    // end; Space on BitBtn1 adds the drug.
    const std::vector<Krok> kroki = {
        {"AdvOfficeCheckBoxProFa", ""},
        {"AdvOfficeCheckBoxProAuc", ""},
        {"AdvOfficeCheckBoxCykliczna", " "},
        {"AdvOfficeComboBoxUpr", ""},
        {"AdvOfficeComboBoxOdzial", ""},
        {"AdvDateTimePickerDataWystawienia", ""},
        {"AdvOfficeCheckBoxDataRealizacji", ""},
        {"AdvEditNazwa", "Apap"},
        {"Button1", ""},
        {"AdvOfficeCheckBoxReceptura", ""},
        {"AdvOfficeCheckBoxLekPsychotropowy", ""},
        {"AdvOfficeComboBoxOdplatnosc", ""},
        {"AdvEditPostac", "tabl."},
        {"AdvEditDawka", "500 mg"},
        {"AdvEditIloscOpak", "10"},
        {"AdvEditIlosc", "1"},
        {"AdvEditJM", ""},
        {"AdvOfficeComboBoxDawkowanie", "1x1"},
        {"AdvOfficeCheckBoxNieZamieniac", ""},
        {"BitBtn1", " "},
    };
    EXPECT_EQ(wypelnijKlawiatura(&okno, kroki), nazwy(kroki));
    // Tab on from the added drug to "Zapisz".
    for (int i = 0; i < 20 && QApplication::focusWidget() &&
                    QApplication::focusWidget()->objectName() != "ButtonZapisz";
         ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    // Tab is pressed up to 20 times to reach ButtonZapisz; the assertions then report where the
    // focus actually ended.
    ASSERT_TRUE(QApplication::focusWidget());
    ASSERT_EQ(QApplication::focusWidget()->objectName(), "ButtonZapisz");
    // Space presses the button and accepts the dialog.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    EXPECT_EQ(okno.result(), QDialog::Accepted);
    const _ReceptaInfo wynik = okno.PobierzRecepte();
    ASSERT_EQ(wynik.LiczbaLekow(), 1);
    EXPECT_EQ(wynik.Lek(0).nazwa, "Apap");
    EXPECT_EQ(wynik.Lek(0).Postac, "tabl.");
    EXPECT_EQ(wynik.Lek(0).Dawka, "500 mg");
    EXPECT_EQ(wynik.Lek(0).Dawakowanie, "1x1");
    EXPECT_TRUE(wynik.cykliczna);
}

// Tab until the control of that name has the focus, as a user looks for it;
// the controls passed on the way when it is not found.
::testing::AssertionResult tabDo(const char* nazwa)
{
    QStringList droga;
    // Gives up after 80 presses; the failure lists every control passed on the way.
    for (int krok = 0; krok < 80; ++krok) {
        QWidget* fokus = QApplication::focusWidget();
        if (!fokus)
            return ::testing::AssertionFailure()
                   << "no focus after " << qPrintable(droga.join(" "));
        if (fokus->objectName() == QLatin1String(nazwa))
            return ::testing::AssertionSuccess();
        droga << fokus->objectName();
        QTest::keyClick(fokus, Qt::Key_Tab);
    }
    return ::testing::AssertionFailure()
           << nazwa << " not reached: " << qPrintable(droga.join(" "));
}

// The window on top gets the keys, as the window manager gives them to it
// when the window above it closes.
void aktywuj(QWidget& okno)
{
    QApplication::setActiveWindow(&okno);
    QCoreApplication::processEvents();
}

void klawisz(Qt::Key k, Qt::KeyboardModifiers mod = Qt::NoModifier)
{
    QWidget* cel = QApplication::focusWidget();
    // With no focused widget, the key goes to the active modal window.
    if (!cel)
        cel = QApplication::activeModalWidget();
    // An ASSERT in a void helper returns only from the helper; the calling step goes on.
    ASSERT_TRUE(cel);
    QTest::keyClick(cel, k, mod);
}

// A working day with the keyboard alone: a profile opened, a patient added
// and saved, an examination written and saved, a prescription issued and
// printed. Every button is pressed by Enter while it has the focus.
TEST_F(KlawiaturaTest, DzienPracyZKlawiatury)
{
    // Uses the test database file and its folders, so the windows opened later work on the rows
    // inserted below.
    gPlikDanych = plikDanych();
    UstawFolderyDanych();
    gWlaczRecepty = true;
    QPrinter& drukarka = BiezacaDrukarka();
    const QString dawnyPlik = drukarka.outputFileName();
    // Printing goes to a PDF in the temp folder, which pdftotext reads back at the end; the
    // previous output name is restored last.
    drukarka.setOutputFileName(tempPath("recepty.pdf"));
    // One profile whose password, "tajne", is typed later in the login window.
    const int profil = int(sql("insert into D_SWIAD (PROFIL_NAZWA, PASS, LekarzImie, LekarzaNaz, "
                               "LekarzPWZ, nazwa1) values ('Poradnia', 'tajne', 'Anna', "
                               "'Wiśniewska', '1234567', 'Poradnia Zdrowie')"));
    sql("insert into D_BADANIA_TYP (id_profil, nazwaSkrot, nazwa, aktywne) values "
        "(?, 'USG', 'USG jamy brzusznej', 1)",
        {profil});
    // An active pool row for the profile, with numbers numer(1) and numer(20).
    sql("insert into D_PULE (id_profil, numerP, numerO, numerB, aktywna, data) "
        "values (?, ?, ?, '', 1, '2024-05-01 10:00:00')",
        {profil, numer(1), numer(20)});

    TFormPanelGlownyKestrin glowne(tempPath("program/wendora"));
    glowne.PierwszyStart = false;
    glowne.WczytajProfile();
    glowne.show();
    QApplication::setActiveWindow(&glowne);
    // Ten Yes answers for the questions the walk raises; any unexpected dialog is checked at the
    // end.
    dialogs.answers = QList<DialogService::Answer>(10, DialogService::Answer::Yes);

    QStringList kroki;
    // The windows the walk came through, to tell where it stopped.
    const auto krok = [&kroki](const char* nazwa) { kroki << QLatin1String(nazwa); };
    // The steps below are given in the order the windows are expected to appear; kroki records
    // each one reached.
    KrokiOkien okna;
    okna.potem<TFormLogin>([&](TFormLogin& o) {
        aktywuj(o);
        krok("logowanie");
        // The login window opens with its password field focused, so the profile's password is
        // typed straight in.
        pisz(QApplication::focusWidget(), "tajne");
        klawisz(Qt::Key_Return);
    });
    okna.potem<TFormKestrinBadania>([&](TFormKestrinBadania& o) {
        aktywuj(o);
        krok("panel");
        ASSERT_TRUE(tabDo("Button2"));
        klawisz(Qt::Key_Return);
    });
    okna.potem<TFormBazaPacjentow>([&](TFormBazaPacjentow& o) {
        aktywuj(o);
        krok("baza");
        ASSERT_TRUE(tabDo("ButtonNowy"));
        klawisz(Qt::Key_Return);
    });
    okna.potem<TFormPacjentDodaj>([&](TFormPacjentDodaj& o) {
        aktywuj(o);
        krok("pacjent");
        const std::vector<Krok> pola = {{"AdvEditNazwaPesel", "85123112346"},
                                        {"AdvEditImie", "Anna"},
                                        {"AdvEditNazwisko", "Łącka"}};
        for (const Krok& k : pola) {
            ASSERT_TRUE(tabDo(k.pole));
            pisz(QApplication::focusWidget(), k.tekst);
        }
        ASSERT_TRUE(tabDo("Button3"));
        klawisz(Qt::Key_Return);
    });
    // The patient base opens again after the save, this time to pick a patient, and Return on the
    // grid chooses one.
    okna.potem<TFormBazaPacjentow>([&](TFormBazaPacjentow& o) {
        aktywuj(o);
        krok("wybor");
        ASSERT_TRUE(tabDo("DBAdvGridNabywcy"));
        klawisz(Qt::Key_Return);
    });
    okna.potem<TFormKestrinBadania>([&](TFormKestrinBadania& o) {
        aktywuj(o);
        krok("nowe badanie");
        ASSERT_TRUE(tabDo("AdvGlowButtonNowaRecepta"));
        // Armed before the key press so that it runs while the button's menu is open; it picks the
        // second entry.
        QTimer::singleShot(50, [] {
            QWidget* menu = QApplication::activePopupWidget();
            ASSERT_TRUE(menu);
            QTest::keyClick(menu, Qt::Key_Down);
            QTest::keyClick(menu, Qt::Key_Return);
        });
        klawisz(Qt::Key_Return);
    });
    okna.potem<TFormBadanieForm>([&](TFormBadanieForm& o) {
        aktywuj(o);
        krok("badanie");
        ASSERT_TRUE(QApplication::focusWidget());
        // The examination form must open with the focus already in its description editor.
        ASSERT_EQ(QApplication::focusWidget()->objectName(), "RichEdit1");
        pisz(QApplication::focusWidget(), "Wątroba bez zmian.");
        klawisz(Qt::Key_S, Qt::ControlModifier);
        klawisz(Qt::Key_Tab, Qt::ControlModifier);
        ASSERT_TRUE(tabDo("AdvGlowButtonRecepty"));
        klawisz(Qt::Key_Return);
    });
    okna.potem<TFormWystawRecepte>([&](TFormWystawRecepte& o) {
        aktywuj(o);
        krok("recepty");
        ASSERT_TRUE(tabDo("AdvGlowButtonNowaRecepta"));
        klawisz(Qt::Key_Return);
    });
    okna.potem<TFormDaneRecepty>([&](TFormDaneRecepty& o) {
        aktywuj(o);
        krok("recepta");
        ASSERT_TRUE(tabDo("AdvEditNazwa"));
        pisz(QApplication::focusWidget(), "Apap");
        ASSERT_TRUE(tabDo("AdvEditDawka"));
        pisz(QApplication::focusWidget(), "500 mg");
        ASSERT_TRUE(tabDo("BitBtn1"));
        klawisz(Qt::Key_Return);
        // After the drug is added, Tab goes on to save the prescription.
        ASSERT_TRUE(tabDo("ButtonZapisz"));
        klawisz(Qt::Key_Return);
    });
    okna.potem<TFormWystawRecepte>([&](TFormWystawRecepte& o) {
        aktywuj(o);
        krok("drukowanie");
        ASSERT_TRUE(tabDo("AdvGlowButtonDrukuj"));
        klawisz(Qt::Key_Return);
    });
    okna.potem<TFormDrukowanieRecept>([&](TFormDrukowanieRecept& o) {
        aktywuj(o);
        krok("drukarka");
        ASSERT_TRUE(tabDo("ButtonDrukuj"));
        klawisz(Qt::Key_Return);
    });
    okna.potem<TFormWystawRecepte>([&](TFormWystawRecepte& o) {
        aktywuj(o);
        krok("koniec recept");
        // Escape closes each window in turn, back to the main window.
        klawisz(Qt::Key_Escape);
    });
    okna.potem<TFormBadanieForm>([&](TFormBadanieForm& o) {
        aktywuj(o);
        krok("koniec badania");
        klawisz(Qt::Key_Escape);
    });
    okna.potem<TFormKestrinBadania>([&](TFormKestrinBadania& o) {
        aktywuj(o);
        krok("koniec");
        klawisz(Qt::Key_Escape);
    });
    okna.start();

    // The walk starts in the main window: Shift+Tab from AdvGlowButton1 must land on the label,
    // and Return there starts the chain of windows set up above.
    auto* lista = glowne.findChild<QLabel*>("HTMLabel5");
    glowne.findChild<QWidget*>("AdvGlowButton1")->setFocus(Qt::TabFocusReason);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
    ASSERT_EQ(QApplication::focusWidget(), lista);
    QTest::keyClick(lista, Qt::Key_Return);

    EXPECT_TRUE(okna.wykonane()) << qPrintable(kroki.join(" > "));
    EXPECT_TRUE(dialogs.unexpected.isEmpty()) << qPrintable(dialogs.unexpected.join(" | "));
    const int idp = wartosc("select idp from D_PACJENT where nazwisko = 'Łącka'").toInt();
    EXPECT_GT(idp, 0);
    // The description holds both the prescribed drug and the typed text.
    EXPECT_TRUE(wartosc("select opis from D_BADANIA where id_pacjent = ?", {idp})
                    .toString()
                    .contains("Apap"));
    EXPECT_TRUE(wartosc("select opis from D_BADANIA where id_pacjent = ?", {idp})
                    .toString()
                    .contains("bez zmian."));
    // Exactly one printed prescription for the patient.
    EXPECT_EQ(
        wartosc("select count(*) from D_RECEPTA where id_pacjent = ? and druk = 1", {idp}).toInt(),
        1);
    EXPECT_EQ(wartosc("select nazwa from D_LEKI").toString(), "Apap");
    QProcess tekst;
    // With "-" as its output, pdftotext writes the text to standard output.
    tekst.start("pdftotext", {tempPath("recepty.pdf"), "-"});
    ASSERT_TRUE(tekst.waitForFinished(60000));
    const QString wydruk = QString::fromUtf8(tekst.readAllStandardOutput());
    EXPECT_TRUE(wydruk.contains("Apap")) << qPrintable(wydruk);
    EXPECT_TRUE(wydruk.contains("Łącka")) << qPrintable(wydruk);
    drukarka.setOutputFileName(dawnyPlik);
}

} // namespace

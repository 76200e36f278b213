/*
 * Opens the template editor on one file: the path is split into folder and name, the editor's
 * shared parameters are set from them, and a dialog made for this call is shown modally, then
 * freed on return.
 */
#include "templates/EdytujSzablon.h"

#include "templates/SzablonPliku.h"
#include "templates/UnitEdytorHTML.h"

#include <QCheckBox>

#include <memory>

void EdytujSzablonPliku(QWidget* wlasciciel, const QString& sciezka, const QString& tytul)
{
    const SciezkaSzablonu czesci = PodzielSciezkeSzablonu(sciezka);
    EdytujSzablon(wlasciciel, TrybSzablonuNaglowka, czesci.folder, tytul, czesci.plik);
}

void EdytujSzablon(QWidget* wlasciciel, int tryb, const QString& folder, const QString& tytul,
                   const QString& plik)
{
    // Must come before the editor is built, since its constructor reads these parameters for the
    // file and title.
    UstawParametrySzablonu(tryb, folder, tytul, plik);
    // Made for this one use: nothing of it outlives the saved file.
    auto edytor = std::make_unique<TFormEdytorHTML>(wlasciciel);
    edytor->CheckBoxMonografia->hide();
    edytor->exec();
}

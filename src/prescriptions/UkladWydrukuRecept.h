#pragma once

#include "data/Listy.h"
#include "data/PacjentInfo.h"
#include "data/ReceptaWystawcaInfo.h"
#include "settings/ReceptyWymiary.h"

#include <QString>

class QPageLayout;
class QPainter;

// How a print job of prescription forms lies on its sheets: one to three
// forms side by side, each cRecSzerokosc millimetres right of the one before,
// the patient and profile of the job on every form, one print preset for all.
// The preview draws the first sheet with it, printing every sheet.
class UkladWydrukuRecept
{
public:
    _PacjentInfo pacjent;
    _ReceptaWystawcaInfo profil;
    _ReceptyWymiary wymiary;
    int naKartce = 1;    // forms a sheet, 1..3
    int wyrownanieH = 0; // 0 left, 1 centre, 2 right; several forms stand left
    int wyrownanieV = 0; // 0 top, 1 middle, 2 bottom
    int ramka = 0;       // 0 none, 1 outline, 2 corner marks
    bool kodPesel = false;
    bool nadruk = false; // pre-printed forms: no frame on paper

    int NaKartce() const;
    int WyrownanieH() const;
    int LiczbaKartek(int liczbaRecept) const;

    // The record as its form draws it: the job's patient, profile and preset.
    _ReceptaInfo Przygotuj(const _ReceptaInfo& recepta) const;

    // The forms of sheet `kartka` (from 0) in a room szerokosc x wysokosc
    // device pixels whose top-left corner is at (lewy, gorny) after the zoom.
    // wydruk: real bar codes, and no frame on pre-printed forms; otherwise the
    // preview, which shows the frame mode chosen.
    void RysujKartke(QPainter& painter, const _ReceptyLista& recepty, int kartka, double szerokosc,
                     double wysokosc, double pikseleNaMm, double zoom, double lewy, double gorny,
                     bool wydruk) const;

    // Every sheet of the job as a PDF on the page layout (paper, orientation
    // and the printer's margins, which bound the room the forms are aligned
    // in), at that resolution, with the document title. False with the reason
    // in blad when the file could not be written.
    bool ZapiszPdf(const QString& plik, const _ReceptyLista& recepty, const QPageLayout& strona,
                   int dpi, const QString& tytul, QString& blad) const;
};

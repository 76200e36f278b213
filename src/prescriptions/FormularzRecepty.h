#pragma once

class QPainter;
class _ReceptaInfo;

// One prescription form, drawn from the record's print preset (its
// millimetres) on any painter: the printer's page, a PDF, or the preview.
//
// szerokosc, wysokosc: the room the form is aligned in, in device pixels;
// pikseleNaMm: device pixels per millimetre; zoom: 1 when printing, the
// preview's scale otherwise; wyrownanieH/V: 0 left/top, 1 centre, 2
// right/bottom; przesuniecieX/Y: where this form's room begins (several forms
// on one sheet); pozycja: the form's place on its sheet, 1 for the first;
// ramka: 0 none, 1 outline, 2 corner marks; kodPesel: the patient's PESEL as
// a bar code; wydruk: the real bar codes with a module of 0.5 mm, otherwise
// (the preview) sample bars one pixel wide above the real digits.
//
// Profiles of kind 1 get the simplified layout. Bar codes whose content is not
// an even number of digits are left out together with their digits.
void RysujRecepte(const _ReceptaInfo& recepta, QPainter& painter, double szerokosc, double wysokosc,
                  double pikseleNaMm, double zoom, int wyrownanieH, int wyrownanieV,
                  double przesuniecieX, double przesuniecieY, int pozycja, int ramka, bool kodPesel,
                  bool wydruk);

// The layout for profiles of kind 1: no right-hand column, no number.
void RysujRecepteUproszczona(const _ReceptaInfo& recepta, QPainter& painter, double szerokosc,
                             double wysokosc, double pikseleNaMm, double zoom, int wyrownanieH,
                             int wyrownanieV, double przesuniecieX, double przesuniecieY,
                             int pozycja, int ramka, bool kodPesel, bool wydruk);

#pragma once

#include <QString>

#include <initializer_list>

// A system library opened when it is first needed instead of linked, so that
// it and the libraries it brings along are not loaded at every start. Its
// functions are looked up by name; the first thing that fails is kept in
// blad(), in Polish, for the caller to show. The library stays loaded until
// the program ends, so the functions looked up stay good.
class BibliotekaSystemowa
{
public:
    // Opens the first of the file names that loads; when none does, blad()
    // is bladOtwarcia with the system's reason as %1.
    BibliotekaSystemowa(std::initializer_list<const char*> pliki, const QString& bladOtwarcia);

    // Points funkcja at the library's function of that name; the first one
    // missing makes blad() bladFunkcji with the name as %1.
    template <typename F> void wczytaj(F& funkcja, const char* nazwa, const QString& bladFunkcji)
    {
        funkcja = reinterpret_cast<F>(adres(nazwa));
        if (!funkcja && m_blad.isEmpty())
            m_blad = bladFunkcji.arg(QLatin1String(nazwa));
    }

    // Empty while the library and every function asked for were found.
    const QString& blad() const { return m_blad; }

private:
    void* adres(const char* nazwa) const;

    void* m_uchwyt = nullptr;
    QString m_blad;
};

/*
 * A QPaintDevice whose paint engine records drawing calls instead of producing pixels. QPainter
 * reaches the Silnik engine through paintEngine, and each draw call appends to one of the three
 * public lists: texts with their baseline point, lines, or rectangles. Images and pixmaps are
 * recorded as rectangles too. metric reports a size and resolution, so layout code computes the
 * same coordinates it would on a real device of that DPI. znajdz, jest and wszystkie read the
 * recorded texts back for assertions.
 */
#pragma once

#include <QLineF>
#include <QList>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QRectF>
#include <QString>
#include <QTextItem>

// A paint device that keeps what was drawn on it: each line of text with its
// baseline point, the lines and the filled rectangles. The drawing code runs
// on a real QPainter; only the pixels are replaced by a record, so a test can
// ask where a text went.
class ZapisRysowania : public QPaintDevice
{
public:
    // One drawTextItem call. Text laid out in several runs arrives as several entries.
    struct Tekst {
        QString tekst;
        QPointF punkt;   // the baseline's left end
        // Copied from QFont::pixelSize, which is -1 when the font was sized in points.
        double wysokosc; // the font's pixel size
    };

    // The engine needs a back pointer to append to this object's lists. Copying the device would
    // leave the copy's engine pointing at the original.
    explicit ZapisRysowania(QSize rozmiar, int dpi = 300) : m_rozmiar(rozmiar), m_dpi(dpi)
    {
        m_silnik.zapis = this;
    }

    // Returns the mutable member, so a const device can still hand QPainter a writable engine.
    QPaintEngine* paintEngine() const override { return &m_silnik; }

    QList<Tekst> teksty;
    QList<QLineF> linie;
    QList<QRectF> prostokaty;

    // The first text that equals t, or nullptr.
    const Tekst* znajdz(const QString& t) const
    {
        for (const Tekst& tekst : teksty) {
            if (tekst.tekst == t)
                return &tekst;
        }
        return nullptr;
    }
    bool jest(const QString& t) const { return znajdz(t) != nullptr; }
    QStringList wszystkie() const
    {
        QStringList wynik;
        for (const Tekst& t : teksty)
            wynik << t.tekst;
        return wynik;
    }

protected:
    // Millimetre sizes come from pixels and DPI, truncated. For example, 2480 px at 300 dpi gives
    // 2480 * 25.4 / 300 = 209.97, reported as 209.
    int metric(PaintDeviceMetric m) const override
    {
        switch (m) {
        case PdmWidth:
            return m_rozmiar.width();
        case PdmHeight:
            return m_rozmiar.height();
        case PdmWidthMM:
            return int(m_rozmiar.width() * 25.4 / m_dpi);
        case PdmHeightMM:
            return int(m_rozmiar.height() * 25.4 / m_dpi);
        case PdmNumColors:
            return 0x7fffffff;
        case PdmDepth:
            return 32;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return m_dpi;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            // The pixel ratio is 1, so the scaled ratio is just the scale factor itself.
            return int(QPaintDevice::devicePixelRatioFScale());
        default:
            return 0;
        }
    }

private:
    class Silnik : public QPaintEngine
    {
    public:
        // Declaring every feature keeps QPainter from emulating features itself, so calls reach
        // these overrides as text items, lines and rectangles.
        Silnik() : QPaintEngine(QPaintEngine::AllFeatures) {}
        bool begin(QPaintDevice*) override { return true; }
        bool end() override { return true; }
        // Pen, brush, font and transform changes are ignored. Only the geometry passed to each
        // draw call is kept.
        void updateState(const QPaintEngineState&) override {}
        Type type() const override { return QPaintEngine::User; }
        // Only the target rectangle is kept, not the pixels.
        void drawPixmap(const QRectF& r, const QPixmap&, const QRectF&) override
        {
            zapis->prostokaty << r;
        }
        void drawImage(const QRectF& r, const QImage&, const QRectF&,
                       Qt::ImageConversionFlags) override
        {
            zapis->prostokaty << r;
        }
        // p is the baseline's left end in device coordinates, as given by QPainter.
        void drawTextItem(const QPointF& p, const QTextItem& ti) override
        {
            zapis->teksty << Tekst{ti.text(), p, double(ti.font().pixelSize())};
        }
        void drawLines(const QLineF* l, int n) override
        {
            for (int i = 0; i < n; ++i)
                zapis->linie << l[i];
        }
        void drawLines(const QLine* l, int n) override
        {
            for (int i = 0; i < n; ++i)
                zapis->linie << QLineF(l[i]);
        }
        void drawRects(const QRectF* r, int n) override
        {
            for (int i = 0; i < n; ++i)
                zapis->prostokaty << r[i];
        }
        void drawRects(const QRect* r, int n) override
        {
            for (int i = 0; i < n; ++i)
                zapis->prostokaty << QRectF(r[i]);
        }
        // Polygons leave no record.
        void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
        ZapisRysowania* zapis = nullptr;
    };

    QSize m_rozmiar;
    int m_dpi;
    // Mutable because paintEngine is const.
    mutable Silnik m_silnik;
};

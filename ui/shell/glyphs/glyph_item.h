#pragma once

#include <QColor>
#include <QQuickPaintedItem>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace travaline {

// Paints one of the client's icons (glyph_shapes.h) in any size and colour, with antialiasing.
// Painted in C++ once per change into a small texture: a script-painted canvas per icon cost
// the first frame about a tenth of its time and several megabytes.
class GlyphItem : public QQuickPaintedItem {
    Q_OBJECT
    QML_NAMED_ELEMENT(GlyphPainter)
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY nameChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
    Q_PROPERTY(bool mirrored READ mirrored WRITE setMirrored NOTIFY mirroredChanged)
    Q_PROPERTY(bool directional READ directional NOTIFY nameChanged)

public:
    explicit GlyphItem(QQuickItem* parent = nullptr);

    QString name() const { return glyphName; }
    void setName(const QString& name);
    QColor color() const { return glyphColor; }
    void setColor(const QColor& color);
    bool mirrored() const { return isMirrored; }
    void setMirrored(bool mirrored);
    bool directional() const;

    void paint(QPainter* painter) override;

signals:
    void nameChanged();
    void colorChanged();
    void mirroredChanged();

private:
    QString glyphName;
    QColor glyphColor;
    bool isMirrored = false;
};

} // namespace travaline

#pragma once

// What the legend of a chart control shows, read from its scene as a user
// sees it. Header only: the support library itself needs no charts.

#include <QChart>
#include <QChartView>
#include <QGraphicsTextItem>
#include <QLegend>
#include <QStringList>
#include <QWidget>

#include <algorithm>
#include <functional>

// The texts of the legend's entries, top to bottom.
inline QList<QGraphicsTextItem *> legendTexts(const QWidget &control)
{
    QList<QGraphicsTextItem *> texts;
    const std::function<void(QGraphicsItem *)> collect = [&](QGraphicsItem *item) {
        if (auto *text = qgraphicsitem_cast<QGraphicsTextItem *>(item))
            texts.append(text);
        for (QGraphicsItem *child : item->childItems())
            collect(child);
    };
    collect(control.findChild<QChartView *>()->chart()->legend());
    std::sort(texts.begin(), texts.end(), [](const QGraphicsItem *a, const QGraphicsItem *b) {
        return a->scenePos().y() < b->scenePos().y();
    });
    return texts;
}

// The legend entries that show whole: their text as a user reads it, where
// the legend and the view leave all of it in sight.
inline QStringList legendEntriesInSight(const QWidget &control)
{
    const auto *view = control.findChild<QChartView *>();
    const QRectF inSight = view->mapToScene(view->viewport()->rect()).boundingRect();
    const QRectF legend = view->chart()->legend()->sceneBoundingRect();
    QStringList entries;
    for (const QGraphicsTextItem *text : legendTexts(control)) {
        const QRectF place = text->sceneBoundingRect();
        if (text->isVisible() && legend.contains(place) && inSight.contains(place))
            entries.append(text->toPlainText());
    }
    return entries;
}

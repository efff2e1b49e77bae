#pragma once

#include <QList>
#include <QString>

#include <optional>

struct SeriesColour
{
    int red = 0;
    int green = 0;
    int blue = 0;
    bool operator==(const SeriesColour &) const = default;
};

struct PieSlice
{
    qint64 value = 0;
    QString label;
    std::optional<SeriesColour> colour; // none: the chart chooses
    bool operator==(const PieSlice &) const = default;
};

// A pie chart's one series.
struct PieSeries
{
    QList<PieSlice> slices;
};

struct BarPoint
{
    qint64 x = 0;
    qint64 y = 0;
    QString label;
    bool operator==(const BarPoint &) const = default;
};

struct BarSeries
{
    QString name; // the component name, Series1 or BarSeries1
    QString title; // shown in the legend; a word of ResultWords
    SeriesColour colour;
    QList<BarPoint> points;
};

// A bar chart of one series per call direction, stacked or side by side.
struct BarChart
{
    bool stacked = false;
    QList<BarSeries> series;
};

#pragma once

#include <QImage>
#include <QSize>

// The product's logo: three rising bars in the colours of the call
// directions beside a tally of five, drawn at any size (its shape is
// 344 by 122), on white. The report's page header and the preview's
// toolbar show it.
QImage reportLogo(const QSize &pixels);

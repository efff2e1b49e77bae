#include "collectorlog.h"

Q_LOGGING_CATEGORY(lcCollector, "pbxtally.collector")

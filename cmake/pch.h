// Precompiled header shared by every target: the heavy, stable headers only.
#pragma once
#ifdef __cplusplus
#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>
#endif

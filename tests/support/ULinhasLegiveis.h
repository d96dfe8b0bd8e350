#pragma once
// The rows of a query, each as its values joined by "|": numbers with two
// decimals, dates as dd/mm/yyyy, texts trimmed, null as "-".
#include <QString>
#include <QStringList>

class TConexaoBanco;

namespace teste {
QStringList linhasLegiveis(TConexaoBanco* cn, const QString& sql);
}

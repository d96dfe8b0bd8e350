#pragma once
// Small NF-e documents for the DANFE tests: the parts a case changes are
// fields of the model, the rest is a fixed emitter, recipient and totals.
#include <QList>
#include <QPair>
#include <QString>
#include <QTemporaryDir>

namespace teste {

struct TItemDanfeTeste {
  QString cProd = QStringLiteral("11007"), xProd = QStringLiteral("PRODUTO"), infAdProd;
  QString icms = QStringLiteral("<ICMS00><orig>0</orig><CST>00</CST><modBC>3</modBC><vBC>100.00</vBC>"
                                "<pICMS>18.00</pICMS><vICMS>18.00</vICMS></ICMS00>");
  QString prodExtra; // elements appended to prod
};

struct TNFeDanfeTeste {
  QString versao = QStringLiteral("4.00"), nNF = QStringLiteral("26"), serie = QStringLiteral("1");
  QString tpAmb = QStringLiteral("1"), tpEmis = QStringLiteral("1"), indPag;
  QString emitente = QStringLiteral("EMITENTE DE TESTE LTDA"), destNome = QStringLiteral("CLIENTE DE TESTE");
  QString destUF = QStringLiteral("SP"), vNF = QStringLiteral("500.00");
  QList<TItemDanfeTeste> itens{TItemDanfeTeste{}};
  QList<QPair<QString, QString>> detPag{{QStringLiteral("01"), QStringLiteral("500.00")}}; // tPag, vPag
  int duplicatas = 0;
  QString infCpl;
};

// The document as text and written into the folder (the file's path).
QString xmlDanfeTeste(const TNFeDanfeTeste& m);
QString gravarDanfeTeste(const QTemporaryDir& pasta, const TNFeDanfeTeste& m,
                         const QString& nome = QStringLiteral("DANF00000026.xml"));
// The signed NF-e of the sample with protocol, as the DANFE file holds it.
QString gravarAmostraDanfe(const QTemporaryDir& pasta, const QString& nome = QStringLiteral("DANF00000026.xml"));

} // namespace teste

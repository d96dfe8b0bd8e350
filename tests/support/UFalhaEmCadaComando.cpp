#include "UFalhaEmCadaComando.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConsulta.h"
#include "core/bd/UDefinicaoProcedimentos.h"
#include "core/bd/UInjecaoFalhas.h"
#include <QDateTime>
#include <gtest/gtest.h>
#include <algorithm>

namespace teste {
namespace {

// A run that never ends means the operation keeps going after failures.
constexpr int kMaximoComandos = 5000;
constexpr int kLinhasMostradas = 3;

QString textoDoValor(const QVariant& v)
{
  if (v.isNull()) return QStringLiteral("<nulo>");
  switch (v.typeId()) {
  case QMetaType::Double:
  case QMetaType::Float: return QString::number(v.toDouble(), 'g', 15);
  case QMetaType::QDateTime: return v.toDateTime().toString(Qt::ISODateWithMs);
  case QMetaType::QByteArray: return QString::fromLatin1(v.toByteArray().toHex());
  default: return v.toString();
  }
}

QString listaLinhas(const QStringList& linhas)
{
  QStringList r = linhas.mid(0, kLinhasMostradas);
  if (linhas.size() > kLinhasMostradas) r << QStringLiteral("... e mais %1").arg(linhas.size() - kLinhasMostradas);
  return r.join(QStringLiteral("\n      "));
}

bool soLeitura(const QString& sql)
{
  const QString t = sql.trimmed();
  return t.startsWith(QLatin1String("SELECT"), Qt::CaseInsensitive) ||
         t.startsWith(QLatin1String("WITH"), Qt::CaseInsensitive);
}

// Transactions still open on other attachments once an operation is over
// (the engine's own attachments, such as the garbage collector's, left out).
int transacoesAbertas(TConexaoBanco* leitura)
{
  TConsulta q(leitura);
  q.setSQL(QStringLiteral("SELECT COUNT(*) FROM MON$TRANSACTIONS T JOIN MON$ATTACHMENTS A "
                          "ON A.MON$ATTACHMENT_ID = T.MON$ATTACHMENT_ID "
                          "WHERE A.MON$SYSTEM_FLAG = 0 AND T.MON$ATTACHMENT_ID <> CURRENT_CONNECTION"));
  q.Open();
  return q.Fields(0).AsInteger();
}

} // namespace

TFotografia fotografa(TConexaoBanco* leitura, const QStringList& tabelas)
{
  TFotografia f;
  for (const QString& tabela : tabelas) {
    TConsulta q(leitura);
    q.setSQL(QStringLiteral("SELECT * FROM ") + tabela);
    q.Open();
    QStringList linhas;
    for (; !q.Eof(); q.Next()) {
      QStringList campos;
      for (int i = 0; i < q.FieldCount(); ++i)
        campos << q.Fields(i).FieldName() + '=' + textoDoValor(q.Fields(i).Value());
      linhas << campos.join(QStringLiteral(" | "));
    }
    std::sort(linhas.begin(), linhas.end());
    f.insert(tabela.toUpper(), linhas);
  }
  return f;
}

QString diferenca(const TFotografia& antes, const TFotografia& depois)
{
  QStringList r;
  for (auto it = antes.cbegin(); it != antes.cend(); ++it) {
    const QStringList outras = depois.value(it.key());
    QStringList faltam, sobram;
    for (const QString& l : it.value())
      if (!outras.contains(l)) faltam << l;
    for (const QString& l : outras)
      if (!it.value().contains(l)) sobram << l;
    if (faltam.isEmpty() && sobram.isEmpty()) continue;
    QString d = it.key() + QStringLiteral(":");
    if (!sobram.isEmpty()) d += QStringLiteral("\n    linhas a mais:\n      ") + listaLinhas(sobram);
    if (!faltam.isEmpty()) d += QStringLiteral("\n    linhas que sumiram ou mudaram:\n      ") + listaLinhas(faltam);
    r << d;
  }
  return r.join('\n');
}

TResultadoFalhas falhaEmCadaComando(TConexaoBanco* leitura, const QStringList& tabelas,
                                    const std::function<void()>& operacao, const std::function<void()>& preparacao)
{
  return falhaEmCadaComandoTolerando(leitura, tabelas, operacao, preparacao, {});
}

TResultadoFalhas falhaEmCadaComandoTolerando(TConexaoBanco* leitura, const QStringList& tabelas,
                                             const std::function<void()>& operacao,
                                             const std::function<void()>& preparacao, const QStringList& tolerados)
{
  TResultadoFalhas r;
  for (int n = 1;; ++n) {
    if (n > kMaximoComandos) {
      r.problemas << QStringLiteral("A operação passou de %1 comandos sem terminar.").arg(kMaximoComandos);
      break;
    }
    if (preparacao) preparacao();
    // Every run sends the statements of the first: what the connections keep
    // of the database's definitions is read again, and failed in its turn.
    TDefinicaoProcedimentos::PEsqueceTudo();
    const TFotografia antes = fotografa(leitura, tabelas);

    QString erro;
    TInjecaoFalhas::armar(n, nullptr, true);
    try {
      operacao();
    } catch (const std::exception& e) {
      erro = QString::fromUtf8(e.what());
    } catch (...) {
      erro = QStringLiteral("(exceção desconhecida)");
    }
    TInjecaoFalhas::desarmar();
    const bool falhou = TInjecaoFalhas::disparou();
    const bool confirmou = TInjecaoFalhas::bancosConfirmados().contains(leitura->caminhoBanco());
    const QString sql = TInjecaoFalhas::comandoFalho().simplified();
    const QString onde =
      QStringLiteral("comando %1 (conexão %2: %3)").arg(n).arg(TInjecaoFalhas::conexaoDaFalha(), sql);

    if (!falhou) {
      // No statement left to fail: the complete run.
      r.comandos = TInjecaoFalhas::comandos();
      if (!erro.isEmpty()) r.problemas << QStringLiteral("A operação sem falha injetada não terminou: ") + erro;
      break;
    }
    const bool tolerado = std::any_of(tolerados.cbegin(), tolerados.cend(),
                                      [&sql](const QString& t) { return sql.contains(t, Qt::CaseInsensitive); });
    if (tolerado) continue;
    if (confirmou) {
      // The operation had committed: what follows only reads back what it saved.
      r.comandos = n - 1;
      if (!soLeitura(sql))
        r.problemas << QStringLiteral("Depois de confirmar a transação a operação ainda grava: ") + onde;
      break;
    }
    ++r.falhasInjetadas;
    if (sql == TInjecaoFalhas::textoConfirmacao()) ++r.falhasNaConfirmacao;
    const QString d = diferenca(antes, fotografa(leitura, tabelas));
    if (!d.isEmpty()) {
      r.problemas << QStringLiteral("Com a falha no %1 o banco não ficou como antes:\n  %2").arg(onde, d);
      break;
    }
    if (const int abertas = transacoesAbertas(leitura)) {
      r.problemas
        << QStringLiteral("Com a falha no %1 ficaram %2 transações abertas.").arg(onde, QString::number(abertas));
      break;
    }
  }
  return r;
}

void verificaFalhaEmCadaComando(TConexaoBanco* leitura, const QStringList& tabelas,
                                const std::function<void()>& operacao, const std::function<void()>& preparacao)
{
  const TResultadoFalhas r = falhaEmCadaComando(leitura, tabelas, operacao, preparacao);
  for (const QString& p : r.problemas) ADD_FAILURE() << p.toStdString();
  if (r.problemas.isEmpty() && r.comandos == 0) ADD_FAILURE() << "a operação não executou nenhum comando";
}

void verificaFalhaEmCadaComandoTolerando(TConexaoBanco* leitura, const QStringList& tabelas,
                                         const std::function<void()>& operacao,
                                         const std::function<void()>& preparacao, const QStringList& tolerados)
{
  const TResultadoFalhas r = falhaEmCadaComandoTolerando(leitura, tabelas, operacao, preparacao, tolerados);
  for (const QString& p : r.problemas) ADD_FAILURE() << p.toStdString();
  if (r.problemas.isEmpty() && r.comandos == 0) ADD_FAILURE() << "a operação não executou nenhum comando";
}

} // namespace teste

#include "UNotaNFeTeste.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConsulta.h"
#include "core/bd/UTransacao.h"
#include <QDateTime>
#include <QStringList>

namespace teste {

namespace {

void vincular(TConsulta& q, const QList<QPair<QString, QVariant>>& valores, int& n)
{
  for (const auto& [nome, valor] : valores) {
    Q_UNUSED(nome);
    TParametro& p = q.ParamByName(QStringLiteral("P%1").arg(++n));
    if (valor.typeId() == QMetaType::QString) p.setAsString(valor.toString());
    else if (valor.typeId() == QMetaType::QDate) p.setAsDateTime(QDateTime(valor.toDate(), QTime(0, 0)));
    else if (valor.typeId() == QMetaType::QDateTime) p.setAsDateTime(valor.toDateTime());
    else if (valor.isNull()) p.Clear();
    else p.setValue(valor);
  }
}

void executar(TConexaoBanco* cn, const QString& sql, const QList<QPair<QString, QVariant>>& valores)
{
  TTransacao t(cn);
  TConsulta q(cn);
  q.setSQL(sql);
  int n = 0;
  vincular(q, valores, n);
  q.ExecSQL();
  t.confirmar();
}

} // namespace

void atualizarLinha(TConexaoBanco* cn, const QString& tabela, const QList<QPair<QString, QVariant>>& colunas,
                    const QList<QPair<QString, QVariant>>& chave)
{
  QStringList sets, onde;
  int n = 0;
  for (const auto& c : colunas) sets << QStringLiteral("%1 = :P%2").arg(c.first).arg(++n);
  for (const auto& c : chave) onde << QStringLiteral("%1 = :P%2").arg(c.first).arg(++n);
  executar(cn, QStringLiteral("UPDATE %1 SET %2 WHERE %3").arg(tabela, sets.join(u','), onde.join(QStringLiteral(" AND "))),
           colunas + chave);
}

void gravarOperacao(TConexaoBanco* cn, const QString& codOper, const QList<QPair<QString, QVariant>>& colunas)
{
  executar(cn, QStringLiteral("DELETE FROM CDOPERC WHERE CODOPER = :P1"), {{QStringLiteral("CODOPER"), codOper}});
  QStringList nomes{QStringLiteral("CODOPER"), QStringLiteral("STNFNAODESTACA")};
  QStringList marcas{QStringLiteral(":P1"), QStringLiteral(":P2")};
  QList<QPair<QString, QVariant>> valores{{QStringLiteral("CODOPER"), codOper}, {QStringLiteral("STNFNAODESTACA"), QStringLiteral("N")}};
  for (const auto& c : colunas) {
    nomes << c.first;
    valores << c;
    marcas << QStringLiteral(":P%1").arg(valores.size());
  }
  executar(cn, QStringLiteral("INSERT INTO CDOPERC (%1) VALUES (%2)").arg(nomes.join(u','), marcas.join(u',')), valores);
}

void gravarChaveParametro(TConexaoBanco* cn, const QString& chave, int inteiro, const QDate& data, const QString& codEmpresa)
{
  const QVariant dia = data.isValid() ? QVariant(data) : QVariant();
  if (codEmpresa.isEmpty())
    executar(cn,
             QStringLiteral("UPDATE OR INSERT INTO PARADIV (ID_DESCRICAO, CAMPOINTEGER, CAMPODATE) VALUES (:P1, :P2, :P3) "
                            "MATCHING (ID_DESCRICAO)"),
             {{{}, chave}, {{}, inteiro}, {{}, dia}});
  else
    executar(cn,
             QStringLiteral("UPDATE OR INSERT INTO PARADIVEMP (ID_CODEMPRESA, ID_DESCRICAO, CAMPOINTEGER, CAMPODATE) "
                            "VALUES (:P1, :P2, :P3, :P4) MATCHING (ID_CODEMPRESA, ID_DESCRICAO)"),
             {{{}, codEmpresa}, {{}, chave}, {{}, inteiro}, {{}, dia}});
}

TNotaNFeTeste criarNotaNFeAmostra(TConexaoBanco* cn, const QString& codEmpresa)
{
  TNotaNFeTeste n;
  static_cast<TNotaSaidaAmostra&>(n) = criarNotaSaidaAmostra(cn, codEmpresa);
  n.codOper = QStringLiteral("901");
  n.codMunicipio = QStringLiteral("4319901"); // the issuer's city of the sample (emit/enderEmit/cMun)
  n.estadoFilial = QStringLiteral("RS");
  n.versaoAplicacao = QStringLiteral("ORV 1.0");
  executar(cn,
           QStringLiteral("UPDATE OR INSERT INTO CIDADES (CODCIDADE, CIDADE, ESTADO, CODMUNICIPIO) VALUES "
                          "(:P1, :P2, :P3, :P4) MATCHING (CODCIDADE)"),
           {{{}, QStringLiteral("90001")}, {{}, QStringLiteral("SAPIRANGA")}, {{}, n.estadoFilial}, {{}, n.codMunicipio}});
  atualizarLinha(cn, QStringLiteral("FILIAIS"),
                 {{QStringLiteral("ESTADO"), n.estadoFilial}, {QStringLiteral("CODCIDADE"), QStringLiteral("90001")},
                  {QStringLiteral("SERIESINTEGRA"), QStringLiteral("1")}},
                 {{QStringLiteral("CODEMPRESA"), codEmpresa}});
  executar(cn,
           QStringLiteral("UPDATE OR INSERT INTO PARANFE (CODEMPRESA, VERSAOLAYOUT, DANFEPAISAGEM, ORDENARITENSPOR, "
                          "CODREGTRIBUT) VALUES (:P1, '4.00', 'N', '0', '1') MATCHING (CODEMPRESA)"),
           {{{}, codEmpresa}});
  gravarOperacao(cn, n.codOper,
                 {{QStringLiteral("NOP"), n.cfop},
                  {QStringLiteral("DESCRICAO"), QStringLiteral("Venda de producao do estabelecimento")},
                  {QStringLiteral("TPOPERACAO"), QStringLiteral("2")},
                  {QStringLiteral("DEVVENDA"), QStringLiteral("N")},
                  {QStringLiteral("DEVCMP"), QStringLiteral("N")}});
  atualizarLinha(cn, QStringLiteral("NFSAIDC"),
                 {{QStringLiteral("CODOPER"), n.codOper},
                  {QStringLiteral("NOP2"), QString()},
                  {QStringLiteral("HORAEMISSAO"), QStringLiteral("00:00:00")},
                  {QStringLiteral("DATASAIDA"), QDate::fromString(n.dataEmissao, Qt::ISODate)},
                  {QStringLiteral("HORASAIDA"), QStringLiteral("15:14")}},
                 {{QStringLiteral("CODEMPRESA"), codEmpresa}, {QStringLiteral("NUMNF"), n.numNf}, {QStringLiteral("SERIE"), n.serie}});
  atualizarLinha(cn, QStringLiteral("CLIENTE"),
                 {{QStringLiteral("TIPOCLIENTE"), QStringLiteral("1")},
                  {QStringLiteral("CONTRIBUINTEICMS"), 1},
                  {QStringLiteral("INSCEST"), QStringLiteral("112006603110")}},
                 {{QStringLiteral("CODCLIENTE"), n.codCliente}});
  // The technical-note dates, set in the past.
  for (const char* chave : {"DATA_NT_2020.006_1.0", "DATA_NT_2020.006_1.20", "DATA_NT_1.6"})
    gravarChaveParametro(cn, QString::fromLatin1(chave), 0, QDate(2018, 1, 1), codEmpresa);
  for (const char* chave : {"DATA_NT_1.5", "DATA_NT_2018.005_1.0", "NOTATECNICA_2018.005_1.10"})
    gravarChaveParametro(cn, QString::fromLatin1(chave), 0, QDate(2018, 1, 1));
  gravarChaveParametro(cn, QStringLiteral("HORARIO_VERAO_ATIVO"), 0, QDate());
  return n;
}

} // namespace teste

#include "schema/steps/UApoioPassosNovos.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConsulta.h"
#include "schema/UUtilsAtualizaBD.h"
#include "schema/steps/UApoioPassos17.h"

void PExecutaComTitulo(TUtilsAtualizaBD& m, const QString& sql, const TValoresPasso& valores, const QString& titulo)
{
  try {
    PExecutaComValores(m, sql, valores);
  } catch (const EErro& e) {
    m.PReportaErro(titulo, "Exceção: " + e.mensagem());
    throw;
  }
}

bool FExisteLinha(TUtilsAtualizaBD& m, const QString& sql, const TValoresPasso& valores)
{
  TConsulta q(m.conexao());
  q.setSQL(sql);
  for (const auto& v : valores) q.ParamByName(v.first).setAsString(v.second);
  q.Open();
  return !q.IsEmpty();
}

void PIdentidadePasso(TUtilsAtualizaBD& m, const QString& tabela, const QString& coluna, const QString& generator,
                      const QString& trigger, bool seVazio)
{
  // A generator made now starts at the highest number the table holds, so
  // the rows already there are never numbered again.
  qint64 inicio = 0;
  if (!m.FVerificaExiste(generator, {}, tvGenerator)) {
    TConsulta q(m.conexao());
    q.setSQL("SELECT MAX(" + coluna + ") FROM " + tabela);
    q.Open();
    inicio = q.Fields(0).AsLargeInt();
  }
  m.fbAtualizaGenerator(generator, inicio);
  const QString atribui = "NEW." + coluna + " = GEN_ID(" + generator + ", 1);";
  m.fbAtualizaTrigger(tabela, trigger, ttBeforeInsert,
                      seVazio ? "BEGIN\r  IF ((NEW." + coluna + " IS NULL) OR (NEW." + coluna + " = 0)) THEN\r    " +
                                  atribui + "\rEND"
                              : "BEGIN\r  " + atribui + "\rEND");
}

void PParaDivSeFaltar(TUtilsAtualizaBD& m, const QString& chave, const QString& tipo, const QString& coluna,
                      const QString& valor, bool nulo)
{
  static const QStringList kColunas = {"CAMPOSTRING", "CAMPOCHAR", "CAMPODATE", "CAMPOINTEGER", "CAMPOFLOAT"};
  if (!kColunas.contains(coluna)) throw EErro("Coluna de valor desconhecida em PARADIV: " + coluna);
  if (FExisteLinha(m, QStringLiteral("SELECT 1 FROM PARADIV WHERE ID_DESCRICAO = :CHAVE"), {{"CHAVE", chave}})) return;
  const QString v = nulo && valor.isEmpty() ? QStringLiteral("NULL") : QStringLiteral(":VALOR");
  TValoresPasso valores = {{"CHAVE", chave}, {"TIPO", tipo}};
  if (v != QLatin1String("NULL")) valores.append({"VALOR", valor});
  PExecutaComTitulo(m, "INSERT INTO PARADIV (ID_DESCRICAO, TIPO, " + coluna + ") VALUES (:CHAVE, :TIPO, " + v + ")",
                    valores, QStringLiteral("fbAtualizaDados TAB: PARADIV"));
}

void PInsereSeFaltar(TUtilsAtualizaBD& m, const QString& tabela, const QStringList& colunas, const QStringList& valores)
{
  QStringList condicoes;
  TValoresPasso vals;
  for (int i = 0; i < colunas.size(); ++i) {
    const QString p = "P" + QString::number(i);
    condicoes << colunas[i] + " = :" + p;
    vals.append({p, valores.value(i)});
  }
  if (FExisteLinha(m, "SELECT 1 FROM " + tabela + " WHERE " + condicoes.join(" AND "), vals)) return;
  // Written by the data writer, which reports a failure under its own
  // titles and passes it on; the values go as quoted texts.
  QStringList textos;
  for (const QString& v : valores) textos << TUtilsAtualizaBD::QuotedStr(v);
  m.fbAtualizaDados(QStringLiteral("I"), tabela, colunas.join(','), textos.join(','));
}

void PChavePrimariaPasso(TUtilsAtualizaBD& m, const QString& tabela, const QString& nome, const QString& campos)
{
  if (!m.FVerificaExiste({}, tabela, tvTabela)) return;
  QStringList pedidos;
  for (const QString& c : campos.split(QLatin1Char(','))) pedidos << c.trimmed().toUpper();
  if (TUtilsAtualizaBD::FListaContemTodos(FCamposChavePrimaria(m, tabela), pedidos)) return;
  m.fbCriaConstraint(QStringLiteral("PK"), nome, campos, tabela, {}, {});
}

QStringList FCodigosFiliais(TUtilsAtualizaBD& m, const QString& filial)
{
  TConsulta q(m.conexao());
  q.setSQL(filial.isEmpty() ? QStringLiteral("SELECT CODEMPRESA FROM FILIAIS")
                            : QStringLiteral("SELECT CODEMPRESA FROM FILIAIS WHERE CODEMPRESA = :PCODEMPRESA"));
  if (!filial.isEmpty()) q.ParamByName(QStringLiteral("PCODEMPRESA")).setAsString(filial);
  q.Open();
  QStringList r;
  for (q.First(); !q.Eof(); q.Next()) r << q.Fields(0).AsString();
  return r;
}

void PInsereParaDivSeFaltar(TUtilsAtualizaBD& m, const QString& chave, const QString& tipo, const QString& valor)
{
  // PAtualizaParaDiv without overwriting is exactly "insert when missing".
  m.PAtualizaParaDiv(chave, tipo, valor, false);
}


void PInsereCodigosFaltantes(TUtilsAtualizaBD& m, const QString& tabela, const QString& colunas,
                             std::initializer_list<TLinhaCodigoPasso> linhas, bool codigoNumerico)
{
  const QString colunaCodigo = colunas.section(',', 0, 0).trimmed();
  for (const auto& l : linhas) {
    const QString codigo = QString::fromLatin1(l.codigo);
    if (m.FVerificaExiste(colunaCodigo, tabela, tvValor, codigo)) continue;
    QString valores = (codigoNumerico ? QString::number(codigo.toInt()) : TUtilsAtualizaBD::QuotedStr(codigo)) + "," +
                      TUtilsAtualizaBD::QuotedStr(l.descricao);
    if (l.terceiro) valores += "," + TUtilsAtualizaBD::QuotedStr(QString::fromUtf8(l.terceiro));
    m.fbAtualizaDados(QStringLiteral("I"), tabela, colunas, valores);
  }
}

void PGaranteCorpoGatilho(TUtilsAtualizaBD& m, const QString& tabela, const QString& nome, int tipo,
                          const QString& corpo, const QString& titulo)
{
  if (!m.FVerificaExiste(nome, tabela, tvTrigger)) {
    m.fbAtualizaTrigger(tabela, nome, tipo, corpo);
    return;
  }
  bool inativo = false;
  {
    TConsulta q(m.conexao());
    q.setSQL(QStringLiteral("SELECT COALESCE(RDB$TRIGGER_INACTIVE, 0) FROM RDB$TRIGGERS WHERE RDB$TRIGGER_NAME = :NOME"));
    q.ParamByName(QStringLiteral("NOME")).setAsString(nome.toUpper().trimmed());
    q.Open();
    inativo = !q.IsEmpty() && q.Fields(0).AsInteger() != 0;
  }
  const char* momento = "";
  switch (tipo) {
  case ttBeforeInsert: momento = "BEFORE INSERT"; break;
  case ttAfterInsert: momento = "AFTER INSERT"; break;
  case ttBeforeUpdate: momento = "BEFORE UPDATE"; break;
  case ttAfterUpdate: momento = "AFTER UPDATE"; break;
  case ttBeforeDelete: momento = "BEFORE DELETE"; break;
  case ttAfterDelete: momento = "AFTER DELETE"; break;
  default: return;
  }
  m.PExecutaSQL("CREATE OR ALTER TRIGGER " + nome + " FOR " + tabela + "\r" +
                  QLatin1String(inativo ? "INACTIVE " : "ACTIVE ") + QLatin1String(momento) + " POSITION 0\rAS\r" +
                  corpo,
                titulo, false);
}

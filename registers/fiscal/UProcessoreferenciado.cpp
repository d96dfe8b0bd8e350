/*
 * Stores, lists and deletes referenced processes, and translates the nature codes of each kind
 * into list texts and positions. A row is addressed by its kind (NUM_REG) together with its ID.
 * Writes bind their values through prPreencher and reads build objects through prLerProcesso, so
 * both helpers must follow the table's columns. Reads answer null when the table is missing or
 * nothing matches, while a failed write throws an EErro naming the operation. EmUso looks for
 * references to a process in four other places, skipping those the database lacks.
 */
#include "registers/fiscal/UProcessoreferenciado.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConsulta.h"
#include "core/bd/UFuncoesBanco.h"
#include "finance/comum/UColunasRegistro.h"

namespace {

const QString prClasseDao = QStringLiteral("TProcessoreferenciadoDAO");
// Used for the existence tests only; the SQL texts spell the table name themselves and must change
// along with it.
const QString prTabela = QStringLiteral("PROCESSOREFERENCIADO");

// Each entry must begin with its two-character code, since prPosicaoDoCodigo compares just that
// part. The codes have gaps, so a position can't be computed from the code: "12" stands at
// position 9 and "99" at 16.
const QStringList& prNaturezas1010()
{
  static const QStringList lista{
    QStringLiteral("01 - Decisão judicial transitada em julgado, a favor da pessoa jurídica."),
    QStringLiteral("02 - Decisão judicial não transitada em julgado, a favor da pessoa jurídica."),
    QStringLiteral("03 - Decisão judicial oriunda de liminar em mandado de segurança."),
    QStringLiteral("04 - Decisão judicial oriunda de liminar em medida cautelar."),
    QStringLiteral("05 - Decisão judicial oriunda de antecipação de tutela."),
    QStringLiteral("06 - Decisão judicial vinculada a depósito administrativo ou judicial em montante integral."),
    QStringLiteral("07 - Medida judicial em que a pessoa jurídica não é o autor."),
    QStringLiteral("08 - Súmula vinculante aprovada pelo STF ou STJ."),
    QStringLiteral("09 - Decisão judicial oriunda de liminar em mandado de segurança coletivo."),
    QStringLiteral("12 - Decisão judicial não transitada em julgado, a favor da pessoa jurídica - Exigibilidade suspensa "
                   "de contribuição."),
    QStringLiteral("13 - Decisão judicial oriunda de liminar em mandado de segurança - Exigibilidade suspensa de "
                   "contribuição."),
    QStringLiteral("14 - Decisão judicial oriunda de liminar em medida cautelar - Exigibilidade suspensa de contribuição."),
    QStringLiteral("15 - Decisão judicial oriunda de antecipação de tutela - Exigibilidade suspensa de contribuição."),
    QStringLiteral("16 - Decisão judicial vinculada a depósito administrativo ou judicial em montante integral - "
                   "Exigibilidade suspensa de contribuição."),
    QStringLiteral("17 - Medida judicial em que a pessoa jurídica não é o autor - Exigibilidade suspensa de contribuição."),
    QStringLiteral("19 - Decisão judicial oriunda de liminar em mandado de segurança coletivo - Exigibilidade suspensa de "
                   "contribuição."),
    QStringLiteral("99 - Outros."),
  };
  return lista;
}

const QStringList& prNaturezas1020()
{
  static const QStringList lista{
    QStringLiteral("01 - Processo Administrativo de Consulta"),
    QStringLiteral("02 - Despacho Decisório"),
    QStringLiteral("03 - Ato Declaratório Executivo"),
    QStringLiteral("04 - Ato Declaratório Interpretativo"),
    QStringLiteral("05 - Decisão Administrativa de DRJ ou do CARF"),
    QStringLiteral("06 - Auto de Infração"),
    QStringLiteral("99 - Outros"),
  };
  return lista;
}

// Position of the code in the list of its kind, or -1 when it is blank or unknown. The match is on
// the full two characters, so "1" does not find "01".
int prPosicaoDoCodigo(const QString& tipo, const QString& codigo)
{
  const QString c = codigo.trimmed();
  if (c.isEmpty()) return -1;
  const QStringList& lista = FNaturezasProcesso(tipo);
  for (int i = 0; i < lista.size(); ++i)
    if (lista[i].left(2) == c) return i;
  return -1;
}

// Sets the time to midnight so that DATA holds the day alone: 14:30 on a given day is written as
// 00:00 of that day.
QDateTime prDiaDe(const QDateTime& data) { return QDateTime(data.date(), QTime(0, 0)); }

// Binds all eight parameters, which both the INSERT and the UPDATE name. A new column has to be
// added here and in both statements.
void prPreencher(TConsulta& q, const TProcessoreferenciado& p)
{
  q.ParamByName(QStringLiteral("NUM_PROC")).setAsString(p.GetNum_proc());
  q.ParamByName(QStringLiteral("SEC_JUD")).setAsString(p.GetSec_jud());
  q.ParamByName(QStringLiteral("VARA")).setAsString(p.GetVara());
  q.ParamByName(QStringLiteral("IND_NAT_ACAO")).setAsString(p.GetInd_nat_acao());
  q.ParamByName(QStringLiteral("DESC_DEC_JUD")).setAsString(p.GetDesc_dec_jud());
  q.ParamByName(QStringLiteral("DATA")).setAsDateTime(prDiaDe(p.GetData()));
  q.ParamByName(QStringLiteral("NUM_REG")).setAsString(p.GetNum_reg());
  q.ParamByName(QStringLiteral("ID")).setAsInteger(p.GetId());
}

// Copies the row the query stands on, so the caller must have made sure there is one. It needs all
// eight columns, which the SELECT * of both callers brings.
std::unique_ptr<TProcessoreferenciado> prLerProcesso(const TConsulta& q)
{
  auto p = std::make_unique<TProcessoreferenciado>();
  p->SetNum_reg(q.FieldByName(QStringLiteral("NUM_REG")).AsString());
  p->SetId(q.FieldByName(QStringLiteral("ID")).AsInteger());
  p->SetNum_proc(q.FieldByName(QStringLiteral("NUM_PROC")).AsString());
  p->SetSec_jud(q.FieldByName(QStringLiteral("SEC_JUD")).AsString());
  p->SetVara(q.FieldByName(QStringLiteral("VARA")).AsString());
  p->SetInd_nat_acao(q.FieldByName(QStringLiteral("IND_NAT_ACAO")).AsString());
  p->SetDesc_dec_jud(q.FieldByName(QStringLiteral("DESC_DEC_JUD")).AsString());
  p->SetData(q.FieldByName(QStringLiteral("DATA")).AsDateTime());
  return p;
}

// COUNT(*) of a statement whose only parameter is ID; 0 when one of the
// tables (or columns) it reads is missing.
int prContagem(TConexaoBanco* conexao, const QList<QPair<QString, QString>>& exige, const QString& sql,
             const QVariant& id)
{
  // Runs before the statement is opened, because a query on a missing table or column would fail.
  // An empty column name asks for the table alone.
  for (const auto& [tabela, campo] : exige) {
    if (!FExisteTabela(conexao, tabela)) return 0;
    if (!campo.isEmpty() && !FExisteCampo(conexao, tabela, campo)) return 0;
  }
  TConsulta q(conexao);
  q.setSQL(sql);
  // The variant keeps the type the caller chose: EmUso passes a number for two of its counts and
  // text for the other two.
  q.ParamByName(QStringLiteral("ID")).setValue(id);
  q.Open();
  return q.IsEmpty() ? 0 : q.Fields(0).AsInteger();
}

} // namespace

const QStringList& FNaturezasProcesso(const QString& tipo)
{
  // Any kind other than the administrative one gets the judicial list.
  return tipo == kProcessoAdministrativo ? prNaturezas1020() : prNaturezas1010();
}

QString FDescricaoNatureza(const QString& tipo, const QString& codigo)
{
  const int i = prPosicaoDoCodigo(tipo, codigo);
  if (i < 0) return {};
  // A copy, so the cut below leaves the shared list untouched.
  QString texto = FNaturezasProcesso(tipo)[i];
  // The consultation has always shown this one without its full stop.
  if (tipo != kProcessoAdministrativo && texto.startsWith(QLatin1String("12 "))) texto.chop(1);
  return texto;
}

// An unknown or blank code falls back to position 0, the same answer as for "01"; a caller that
// must tell them apart can use FDescricaoNatureza, which returns an empty text for the unknown
// code.
int FIndiceNatureza(const QString& tipo, const QString& codigo)
{
  const int i = prPosicaoDoCodigo(tipo, codigo);
  return i < 0 ? 0 : i;
}

std::unique_ptr<TColProcessoreferenciado> TProcessoreferenciadoDAO::Listar(const QString& condicao,
                                                                           const TValoresParametros& valores)
{
  // Null stands for both a missing table and an empty result, so callers test the pointer and
  // never receive an empty list.
  if (!FExisteTabela(FConexao, prTabela)) return nullptr;
  TConsulta q(FConexao);
  q.SQL().Add(QStringLiteral("SELECT * FROM PROCESSOREFERENCIADO"));
  // The condition may come with or without its keyword: "ID = :ID" becomes "WHERE ID = :ID", while
  // "where ID = :ID" is added as it stands. Rows have no set order unless the condition carries an
  // ORDER BY.
  if (!condicao.isEmpty())
    q.SQL().Add(condicao.trimmed().startsWith(QLatin1String("WHERE "), Qt::CaseInsensitive) ? condicao
                                                                                          : QStringLiteral("WHERE ") + condicao);
  // Bound after the text is complete, since the parameters come from the condition; each name in
  // valores has to appear in it.
  for (const auto& v : valores) q.ParamByName(v.first).setValue(v.second);
  q.Open();
  if (q.IsEmpty()) return nullptr;
  auto lista = std::make_unique<TColProcessoreferenciado>();
  for (q.First(); !q.Eof(); q.Next()) lista->Add(prLerProcesso(q));
  return lista;
}

// The ID comes from the given process; none is generated here. The result is true or an exception,
// never false.
bool TProcessoreferenciadoDAO::Inserir(const TProcessoreferenciado& processo)
{
  try {
    TConsulta q(FConexao);
    q.setSQL(QStringLiteral("INSERT INTO PROCESSOREFERENCIADO (NUM_REG, ID, NUM_PROC, SEC_JUD, VARA, IND_NAT_ACAO, "
                            "DESC_DEC_JUD, DATA) VALUES (:NUM_REG, :ID, :NUM_PROC, :SEC_JUD, :VARA, :IND_NAT_ACAO, "
                            ":DESC_DEC_JUD, :DATA)"));
    prPreencher(q, processo);
    q.ExecSQL();
  } catch (const EErro& e) {
    throw EErro(FMensagemErroDao(QStringLiteral("inserir"), prClasseDao, e.mensagem()));
  }
  return true;
}

// NUM_REG and ID only locate the row and are not changed. True means that the statement ran, not
// that a row matched.
bool TProcessoreferenciadoDAO::Alterar(const TProcessoreferenciado& processo)
{
  try {
    TConsulta q(FConexao);
    q.setSQL(QStringLiteral("UPDATE PROCESSOREFERENCIADO SET NUM_PROC = :NUM_PROC, SEC_JUD = :SEC_JUD, VARA = :VARA, "
                            "IND_NAT_ACAO = :IND_NAT_ACAO, DESC_DEC_JUD = :DESC_DEC_JUD, DATA = :DATA "
                            "WHERE NUM_REG = :NUM_REG AND ID = :ID"));
    prPreencher(q, processo);
    q.ExecSQL();
  } catch (const EErro& e) {
    throw EErro(FMensagemErroDao(QStringLiteral("atualizar"), prClasseDao, e.mensagem()));
  }
  return true;
}

bool TProcessoreferenciadoDAO::Excluir(const QString& tipo, int id)
{
  try {
    TConsulta q(FConexao);
    // Both key columns are needed, so that a row of the other kind with the same ID stays.
    q.setSQL(QStringLiteral("DELETE FROM PROCESSOREFERENCIADO WHERE NUM_REG = :NUM_REG AND ID = :ID"));
    q.ParamByName(QStringLiteral("NUM_REG")).setAsString(tipo);
    q.ParamByName(QStringLiteral("ID")).setAsInteger(id);
    q.ExecSQL();
  } catch (const EErro& e) {
    throw EErro(FMensagemErroDao(QStringLiteral("apagar"), prClasseDao, e.mensagem()));
  }
  return true;
}

// Compares the numbers without outer spaces or case, on both sides: " ab-12 " finds a stored
// "AB-12". With several matches the lowest ID wins. During an alteration the row found may be the
// edited one itself, which its ID tells.
std::unique_ptr<TProcessoreferenciado> TProcessoreferenciadoDAO::BuscarDuplicado(const QString& tipo, const QString& numero)
{
  if (!FExisteTabela(FConexao, prTabela)) return nullptr;
  TConsulta q(FConexao);
  q.setSQL(QStringLiteral("SELECT FIRST 1 * FROM PROCESSOREFERENCIADO "
                          "WHERE NUM_REG = :NUM_REG AND UPPER(TRIM(NUM_PROC)) = :NUM_PROC ORDER BY ID"));
  q.ParamByName(QStringLiteral("NUM_REG")).setAsString(tipo);
  q.ParamByName(QStringLiteral("NUM_PROC")).setAsString(numero.trimmed().toUpper());
  q.Open();
  if (q.IsEmpty()) return nullptr;
  return prLerProcesso(q);
}

bool TProcessoreferenciadoDAO::EmUso(int id)
{
  const QString campoProcesso = QStringLiteral("IDENTIFICACAOPROCESSOC111");
  int total = 0;
  // Outgoing notes count only when their flag is 1 and their operation type still exists, as the
  // inner join drops the others.
  total += prContagem(FConexao,
                    {{QStringLiteral("NFSAIDC"), QStringLiteral("IDPROCESSOREFERENCIADO")}, {QStringLiteral("CDOPERC"), {}}},
                    QStringLiteral("SELECT COUNT(*) FROM NFSAIDC N JOIN CDOPERC C ON C.CODOPER = N.CODOPER "
                                   "WHERE N.FLAGEXCLUIUICMSPISCOFINS = 1 AND N.IDPROCESSOREFERENCIADO = :ID"),
                    id);
  // The order code is rebuilt from characters 3 to 6 of PDV followed by CUPOM: PDV "001234" and
  // CUPOM "000567" look for order "1234000567" of type '56' in the same branch.
  total += prContagem(FConexao,
                    {{QStringLiteral("ENCERRA"), QStringLiteral("IDPROCESSOREFERENCIADO")}, {QStringLiteral("PEDIDOC"), {}}},
                    QStringLiteral("SELECT COUNT(*) FROM ENCERRA E JOIN PEDIDOC P ON P.CODEMPRESA = E.CODEMPRESA "
                                   "AND P.TIPOPEDIDO = '56' AND P.CODPEDIDO = SUBSTRING(E.PDV FROM 3 FOR 4) || E.CUPOM "
                                   "WHERE E.FLAGEXCLUIUICMSPISCOFINS = 1 AND E.IDPROCESSOREFERENCIADO = :ID"),
                    id);
  // The operation types and branches keep the id as text.
  total += prContagem(FConexao, {{QStringLiteral("CDOPERC"), campoProcesso}},
                    QStringLiteral("SELECT COUNT(*) FROM CDOPERC WHERE IDENTIFICACAOPROCESSOC111 = :ID"),
                    QString::number(id));
  total += prContagem(FConexao, {{QStringLiteral("FILIAIS"), campoProcesso}},
                    QStringLiteral("SELECT COUNT(*) FROM FILIAIS WHERE IDENTIFICACAOPROCESSOC111 = :ID"),
                    QString::number(id));
  // A place whose table or column is missing added 0, so it does not block the answer from the
  // others; one reference anywhere is enough.
  return total >= 1;
}

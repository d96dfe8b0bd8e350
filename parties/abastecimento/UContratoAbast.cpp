/*
 * Reads, saves and deletes a customer's fuel-supply contract, which is one CLIENTEAUT row plus
 * child rows in CLIENTEPLACA, CLIENTEPROM and PRODUTOAUT, all tied by CODCLIENTE. To read,
 * FMontaSqlClienteAut opens the caller's query and FContratoDaLinha turns its current row into a
 * record; plates and products are fetched apart. To save, PGravaContratoAbast writes the main row,
 * replaces all child rows and, with the integration on, records the movement, all within one
 * transaction. Deleting clears the four tables in the same manner.
 */
#include "parties/abastecimento/UContratoAbast.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConsulta.h"
#include "core/bd/UTransacao.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "core/integracao/UMvInteg.h"

namespace {

// Every product row saved here, priced or authorised, gets this CODGRADE.
const QString kGradeAbast = QStringLiteral("0000");

// Takes day/month/year only and raises on text that is no real date, such as "31/02/2024", so a
// bad period never reaches the query.
QDate dataPeriodoAbast(const QString& texto)
{
  const QDate d = QDate::fromString(texto.trimmed(), QStringLiteral("dd/MM/yyyy"));
  if (!d.isValid()) throw EErro(QStringLiteral("'%1' não é uma data válida").arg(texto));
  return d;
}

// "S" when set, null when not.
QVariant marcaAbast(bool marcado) { return marcado ? QVariant(QStringLiteral("S")) : QVariant(); }

// Values go in by parameter name, and an invalid QVariant stands for null, which is how the
// callers clear a column.
void executaAbast(TConexaoBanco* conexao, const QString& sql, const QList<QPair<QString, QVariant>>& valores)
{
  TConsulta q(conexao);
  q.setSQL(sql);
  for (const auto& [nome, valor] : valores) q.ParamByName(nome).setValue(valor);
  q.ExecSQL();
}

// The product query of a child table, narrowed as asked.
void montaSqlProdutosAbast(TConsulta& q, const QString& tabela, const QString& codCliente, const QString& codProd,
                           const QString& codGrade)
{
  // The query belongs to the caller and may still be open from an earlier search, so it is closed
  // and its text emptied first.
  q.Close();
  q.SQL().Clear();
  // Table names cannot be bound, so the name is put into the text; the two callers pass fixed
  // ones. arg replaces every %1 in the line.
  q.SQL().Add(QStringLiteral("SELECT %1.*, CLIENTE.NOME, PRODUTO.DESCRICAO FROM %1").arg(tabela));
  // Left joins keep a child row in the result even when its customer or product is not found; NOME
  // or DESCRICAO is then null.
  q.SQL().Add(QStringLiteral("LEFT JOIN CLIENTE ON CLIENTE.CODCLIENTE = %1.CODCLIENTE").arg(tabela));
  q.SQL().Add(QStringLiteral("LEFT JOIN PRODUTO ON PRODUTO.CODPROD = %1.CODPROD").arg(tabela));
  q.SQL().Add(QStringLiteral("WHERE %1.CODCLIENTE = :PCODCLIENTE").arg(tabela));
  if (!codProd.isEmpty()) q.SQL().Add(QStringLiteral("AND %1.CODPROD = :PCODPROD").arg(tabela));
  if (!codGrade.isEmpty()) q.SQL().Add(QStringLiteral("AND %1.CODGRADE = :PCODGRADE").arg(tabela));
  q.SQL().Add(QStringLiteral("ORDER BY %1.CODCLIENTE, %1.CODPROD, %1.CODGRADE").arg(tabela));
  q.ParamByName(QStringLiteral("PCODCLIENTE")).setAsString(codCliente);
  if (!codProd.isEmpty()) q.ParamByName(QStringLiteral("PCODPROD")).setAsString(codProd);
  if (!codGrade.isEmpty()) q.ParamByName(QStringLiteral("PCODGRADE")).setAsString(codGrade);
  q.Open();
}

// Opens no transaction of its own and deletes child rows before inserting them again, so it must
// run inside the caller's, or a failure halfway would leave the contract without its children.
void gravaContratoAbast(TConexaoBanco* c, const TContratoAbast& k, bool inclusao)
{
  // The columns every save writes, then those of the kind of payment.
  QList<QPair<QString, QVariant>> colunas = {
    {QStringLiteral("DATAAUT"), k.dataAut.isValid() ? QVariant(k.dataAut.startOfDay()) : QVariant()},
    {QStringLiteral("EXIGEAUT"), marcaAbast(k.exigeAut)},
    {QStringLiteral("IMPRIMENOTINHA"), marcaAbast(k.imprimeNotinha)},
    {QStringLiteral("PLACAOBRIGATORIA"), marcaAbast(k.placaObrigatoria)},
    {QStringLiteral("EXIGEKM"), marcaAbast(k.exigeKm)},
    {QStringLiteral("USACARTAFRETE"), marcaAbast(k.usaCartaFrete)},
    {QStringLiteral("USANOTINHAS"), marcaAbast(k.usaNotinhas)},
    {QStringLiteral("USAVALE"), marcaAbast(k.usaVale)},
    {QStringLiteral("USACTF"), marcaAbast(k.usaCtf)},
    {QStringLiteral("SOMENTECHEQUE"), marcaAbast(k.somenteCheque)},
    {QStringLiteral("LIMITEVALE"), k.limiteVale},
    {QStringLiteral("CARENCIA"), k.carencia},
    {QStringLiteral("TIPOPAGTO"), k.tipoPagto},
    {QStringLiteral("DIASEMANAL"), k.tipoPagto == tpaDiaSemanal ? k.diaSemanal + 1 : 0},
  };
  // Each kind of payment adds its own columns. DIAVENC and PAGTOQUINZENAL are written for the
  // fixed day only, so an update to another kind leaves their stored values as they were. CODPRAZO
  // is in every branch, and is null unless the kind is by term and a term was given.
  if (k.tipoPagto == tpaDiaFixo) {
    colunas.append({QStringLiteral("DIAVENC"), k.diaVenc});
    colunas.append({QStringLiteral("CODPRAZO"), QVariant()});
    colunas.append({QStringLiteral("PAGTOQUINZENAL"), marcaAbast(k.pagtoQuinzenal)});
  } else if (k.tipoPagto == tpaPrazo) {
    colunas.append({QStringLiteral("CODPRAZO"), k.codPrazo.isEmpty() ? QVariant() : QVariant(k.codPrazo)});
  } else {
    colunas.append({QStringLiteral("CODPRAZO"), QVariant()});
  }

  // All three lists come from one loop, so names and markers stay in the same order. DATAAUT gives
  // "DATAAUT" and ":DATAAUT" for the insert, and "DATAAUT = :DATAAUT" for the update.
  QStringList nomes, marcadores, atribuicoes;
  for (const auto& [nome, valor] : colunas) {
    nomes << nome;
    marcadores << QLatin1Char(':') + nome;
    atribuicoes << nome + QStringLiteral(" = :") + nome;
  }
  // Added after the loop so that the key stays out of the SET list, while its value is still bound
  // in both statements.
  colunas.append({QStringLiteral("CODCLIENTE"), k.codCliente});
  if (inclusao) {
    executaAbast(c, QStringLiteral("INSERT INTO CLIENTEAUT (CODCLIENTE, %1) VALUES (:CODCLIENTE, %2)")
                      .arg(nomes.join(QStringLiteral(", ")), marcadores.join(QStringLiteral(", "))),
                 colunas);
  } else {
    // Not run through executaAbast, because the count of affected rows is needed from the query
    // afterwards.
    TConsulta q(c);
    q.setSQL(QStringLiteral("UPDATE CLIENTEAUT SET %1 WHERE CODCLIENTE = :CODCLIENTE")
               .arg(atribuicoes.join(QStringLiteral(", "))));
    for (const auto& [nome, valor] : colunas) q.ParamByName(nome).setValue(valor);
    q.ExecSQL();
    // Deleted by another workstation meanwhile: nothing is written.
    if (q.RowsAffected() == 0)
      throw EErro(QStringLiteral("O contrato do cliente %1 foi excluído por outro usuário.\rNenhuma alteração foi gravada.")
                    .arg(k.codCliente));
  }

  const QPair<QString, QVariant> cliente{QStringLiteral("PCODCLIENTE"), k.codCliente};
  // Child rows are replaced as a whole, not compared. The record must therefore carry the complete
  // lists: a plate or product missing from it is gone after the save. The same holds for the two
  // product tables below.
  executaAbast(c, QStringLiteral("DELETE FROM CLIENTEPLACA WHERE CODCLIENTE = :PCODCLIENTE"), {cliente});
  for (const TPlacaAbast& p : k.placas) {
    // A row without a plate is skipped, so blank lines in the list are not stored.
    if (p.placa.isEmpty()) continue;
    executaAbast(c, QStringLiteral("INSERT INTO CLIENTEPLACA (CODCLIENTE, PLACA, VEICULO) "
                                   "VALUES (:PCODCLIENTE, :PPLACA, :PVEICULO)"),
                 {cliente, {QStringLiteral("PPLACA"), p.placa}, {QStringLiteral("PVEICULO"), p.veiculo}});
  }
  executaAbast(c, QStringLiteral("DELETE FROM CLIENTEPROM WHERE CODCLIENTE = :PCODCLIENTE"), {cliente});
  for (const TProdutoAbast& p : k.precos) {
    if (p.codProd.isEmpty()) continue;
    executaAbast(c, QStringLiteral("INSERT INTO CLIENTEPROM (CODCLIENTE, CODPROD, CODGRADE, PRECOPROM, QUANTMAX, "
                                   "VALORMAX) VALUES (:PCODCLIENTE, :PCODPROD, :PCODGRADE, :PPRECO, :PQUANT, :PVALOR)"),
                 {cliente,
                  {QStringLiteral("PCODPROD"), p.codProd},
                  {QStringLiteral("PCODGRADE"), kGradeAbast},
                  {QStringLiteral("PPRECO"), p.precoProm},
                  {QStringLiteral("PQUANT"), p.quantMax},
                  {QStringLiteral("PVALOR"), p.valorMax}});
  }
  // PRODUTOAUT is written without a price; precoProm of an authorised product is ignored.
  executaAbast(c, QStringLiteral("DELETE FROM PRODUTOAUT WHERE CODCLIENTE = :PCODCLIENTE"), {cliente});
  for (const TProdutoAbast& p : k.autorizados) {
    if (p.codProd.isEmpty()) continue;
    executaAbast(c, QStringLiteral("INSERT INTO PRODUTOAUT (CODCLIENTE, CODPROD, CODGRADE, QUANTMAX, VALORMAX) "
                                   "VALUES (:PCODCLIENTE, :PCODPROD, :PCODGRADE, :PQUANT, :PVALOR)"),
                 {cliente,
                  {QStringLiteral("PCODPROD"), p.codProd},
                  {QStringLiteral("PCODGRADE"), kGradeAbast},
                  {QStringLiteral("PQUANT"), p.quantMax},
                  {QStringLiteral("PVALOR"), p.valorMax}});
  }

  // The contract is read back over the same connection, so this has to follow the writes for the
  // movement to carry the new values. An error here also stops the save, as confirmar is not
  // reached. The "I" is sent for a new contract and for a changed one alike.
  if (IntegracaoAtiva) {
    TConsulta origem(c);
    FMontaSqlClienteAut(origem, k.codCliente);
    TConsulta insercao(c);
    insercao.setSQL(kSqlInsereMvInteg);
    PGravaMvIntegQuery(QStringLiteral("CLIENTEAUT"), k.codCliente, QStringLiteral("I"), origem,
                       QStringLiteral("ClienteAut"), insercao);
  }
}

} // namespace

// Leaves the query open for the caller and tells whether it has a row. With no customer and no
// period it selects every contract.
bool FMontaSqlClienteAut(TConsulta& q, const QString& codCliente, const QString& dataIni, const QString& dataFim)
{
  // A period needs both dates; one given alone is ignored.
  const bool periodo = !dataIni.isEmpty() && !dataFim.isEmpty();
  q.Close();
  q.SQL().Clear();
  q.SQL().Add(QStringLiteral("SELECT CLIENTEAUT.*, CLIENTE.NOME FROM CLIENTEAUT"));
  q.SQL().Add(QStringLiteral("LEFT JOIN CLIENTE ON CLIENTEAUT.CODCLIENTE = CLIENTE.CODCLIENTE"));
  if (!codCliente.isEmpty()) q.SQL().Add(QStringLiteral("WHERE CLIENTEAUT.CODCLIENTE = :PCODCLIENTE"));
  if (periodo) {
    // The period starts the WHERE clause when there is no customer and continues it otherwise.
    q.SQL().Add(codCliente.isEmpty() ? QStringLiteral("WHERE") : QStringLiteral("AND"));
    q.SQL().Add(QStringLiteral("CLIENTEAUT.DATAAUT BETWEEN :PDATAINI AND :PDATAFIM"));
    q.SQL().Add(QStringLiteral("ORDER BY CLIENTEAUT.DATAAUT, CLIENTEAUT.CODCLIENTE"));
  }
  if (!codCliente.isEmpty()) q.ParamByName(QStringLiteral("PCODCLIENTE")).setAsString(codCliente);
  if (periodo) {
    // Both ends are bound at midnight. The save writes DATAAUT at the start of the day too, so a
    // contract of 31/03/2024 is found by a period ending on that date. A bad date raises here,
    // with the query still closed.
    q.ParamByName(QStringLiteral("PDATAINI")).setAsDateTime(dataPeriodoAbast(dataIni).startOfDay());
    q.ParamByName(QStringLiteral("PDATAFIM")).setAsDateTime(dataPeriodoAbast(dataFim).startOfDay());
  }
  q.Open();
  return !q.IsEmpty();
}

void FMontaSqlPrecoProm(TConsulta& q, const QString& codCliente, const QString& codProd, const QString& codGrade)
{
  montaSqlProdutosAbast(q, QStringLiteral("CLIENTEPROM"), codCliente, codProd, codGrade);
}

void FMontaSqlProdutoAut(TConsulta& q, const QString& codCliente, const QString& codProd, const QString& codGrade)
{
  montaSqlProdutosAbast(q, QStringLiteral("PRODUTOAUT"), codCliente, codProd, codGrade);
}

QList<TPlacaAbast> FPlacasAbast(TConexaoBanco* conexao, const QString& codCliente)
{
  TConsulta q(conexao);
  // No order is asked for, so the plates come in whatever order the database returns them.
  q.setSQL(QStringLiteral("SELECT * FROM CLIENTEPLACA WHERE CODCLIENTE = :PCODCLIENTE"));
  q.ParamByName(QStringLiteral("PCODCLIENTE")).setAsString(codCliente);
  q.Open();
  QList<TPlacaAbast> placas;
  for (q.First(); !q.Eof(); q.Next())
    placas.append({q.FieldByName(QStringLiteral("PLACA")).AsString().trimmed(),
                   q.FieldByName(QStringLiteral("VEICULO")).AsString()});
  return placas;
}

// The query must stand on a row of CLIENTEAUT, as FMontaSqlClienteAut leaves it. The plate and
// product lists are not filled here; a caller that saves the record again has to load them first.
TContratoAbast FContratoDaLinha(TConsulta& q)
{
  const auto texto = [&q](const char* c) { return q.FieldByName(QString::fromLatin1(c)).AsString().trimmed(); };
  // Only "S" counts as set; null, empty or other text is read as off. The text arrives trimmed, so
  // a padded column compares equally.
  const auto marca = [&texto](const char* c) { return texto(c) == u"S"; };
  const auto inteiro = [&q](const char* c) { return q.FieldByName(QString::fromLatin1(c)).AsInteger(); };
  TContratoAbast k;
  k.codCliente = texto("CODCLIENTE");
  k.dataAut = q.FieldByName(QStringLiteral("DATAAUT")).AsDateTime().date();
  k.exigeAut = marca("EXIGEAUT");
  k.imprimeNotinha = marca("IMPRIMENOTINHA");
  k.placaObrigatoria = marca("PLACAOBRIGATORIA");
  k.exigeKm = marca("EXIGEKM");
  k.usaCartaFrete = marca("USACARTAFRETE");
  k.usaNotinhas = marca("USANOTINHAS");
  k.usaVale = marca("USAVALE");
  k.usaCtf = marca("USACTF");
  k.somenteCheque = marca("SOMENTECHEQUE");
  k.pagtoQuinzenal = marca("PAGTOQUINZENAL");
  k.tipoPagto = inteiro("TIPOPAGTO");
  k.diaVenc = inteiro("DIAVENC");
  k.carencia = inteiro("CARENCIA");
  k.codPrazo = texto("CODPRAZO");
  // Undoes the shift made on saving: the record counts weekdays from 0, the table from 1. A stored
  // 1 becomes 0, and the 0 written for the other kinds of payment becomes -1, no weekday.
  k.diaSemanal = inteiro("DIASEMANAL") - 1;
  k.limiteVale = q.FieldByName(QStringLiteral("LIMITEVALE")).AsFloat();
  return k;
}

void PGravaContratoAbast(TConexaoBanco* conexao, const TContratoAbast& contrato, bool inclusao)
{
  // Started before the first write and confirmed only after the last, so an exception in between
  // leaves the save unconfirmed.
  TTransacao transacao(conexao);
  gravaContratoAbast(conexao, contrato, inclusao);
  transacao.confirmar();
}

void PExcluiContratoAbast(TConexaoBanco* conexao, const QString& codCliente)
{
  TTransacao transacao(conexao);
  // The names are fixed, so they can be put into the text. A table with no rows for the customer
  // is no error, and deleting an absent contract passes silently.
  for (const char* tabela : {"CLIENTEAUT", "CLIENTEPLACA", "CLIENTEPROM", "PRODUTOAUT"})
    executaAbast(conexao,
                 QStringLiteral("DELETE FROM %1 WHERE CODCLIENTE = :PCODCLIENTE").arg(QString::fromLatin1(tabela)),
                 {{QStringLiteral("PCODCLIENTE"), codCliente}});
  transacao.confirmar();
}

QString FGrupoCombustivelAbast(TConexaoBanco* conexao)
{
  TConsulta q(conexao);
  q.setSQL(QStringLiteral("SELECT GRUPOCOMBUSTIVEL FROM PARAMECF WHERE CODEMPRESA = :PCODEMPRESA"));
  // The branch comes from the global EmpresaAtual, so the answer follows whatever it holds at the
  // call. Without a PARAMECF row for it the result is empty text.
  q.ParamByName(QStringLiteral("PCODEMPRESA")).setAsString(EmpresaAtual);
  q.Open();
  return q.IsEmpty() ? QString() : q.Fields(0).AsString().trimmed();
}

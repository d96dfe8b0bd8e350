/*
 * Turns J1 and J2 register records into rows and back, and writes the mirror rows that go with
 * them. Each register save first passes the record through `FormaGravada`, then runs one UPDATE OR
 * INSERT whose MATCHING columns are the same ones `Buscar` filters on. The caller's record is not
 * changed by a save, so an Id given by the database has to be fetched with `Buscar` afterwards,
 * before the mirror can be written under it. Both register classes share the small binding and
 * reading helpers below, which identify columns and parameters by name.
 */
#include "commerce/ecf/UEcfRegistrosDao.h"
#include "core/bd/UConsulta.h"
#include "core/funcoes/UFuncoesTexto.h"
#include "params/ULiteralSQL.h"

namespace {

// The punctuation goes first and the cut comes after: a CNPJ written with its punctuation has 18
// characters, so cutting it to 14 first would lose digits. With a width of 14, "11.222/33" becomes
// "1122233"; a text without digits becomes empty.
QString ecfDigitos(const QString& texto, int largura)
{
  return TFuncoesTexto::FSomenteNumeros(texto).trimmed().left(largura);
}

// Sets the time to midnight, so two issues on one day are stored alike. An invalid date becomes a
// null `QDateTime`, which `ecfData` then binds as null.
QDateTime ecfSoData(const QDateTime& d)
{
  return d.isValid() ? QDateTime(d.date(), QTime(0, 0)) : QDateTime();
}

// Reads from the query's current row, so it belongs after `Open` and the `IsEmpty` check.
QString ecfTexto(const TConsulta& q, const char* coluna)
{
  return q.FieldByName(QLatin1String(coluna)).AsString();
}

// Counterpart of `ecfTexto` for the quantity and money columns; the integer columns are read with
// `AsInteger` directly.
double ecfNumero(const TConsulta& q, const char* coluna)
{
  return q.FieldByName(QLatin1String(coluna)).AsFloat();
}

// Binds a text parameter of each column of the list from the record's values.
void ecfTextos(TConsulta& q, std::initializer_list<std::pair<const char*, QString>> valores)
{
  for (const auto& [nome, valor] : valores) q.ParamByName(QLatin1String(nome)).setAsString(valor);
}

// Takes only doubles. The integer columns of the J2 are bound one by one in its `Gravar`.
void ecfNumeros(TConsulta& q, std::initializer_list<std::pair<const char*, double>> valores)
{
  for (const auto& [nome, valor] : valores) q.ParamByName(QLatin1String(nome)).setAsFloat(valor);
}

// The parameter name is fixed here, so both register INSERT statements have to call theirs
// `:DATAEMISSAO`.
void ecfData(TConsulta& q, const QDateTime& d)
{
  // A null date is bound as null.
  q.ParamByName(QStringLiteral("DATAEMISSAO")).setAsDateTime(d);
}

// Shared by both mirror classes, which differ only in the table. A table name cannot be an SQL
// parameter, so it is joined into the text; the callers pass fixed literals, never data. Unlike in
// a register, the ID is supplied by the caller and is also the matching column, so a second save
// under one Id replaces the digest.
void ecfGravaEspelho(TConexaoBanco* conexao, const QString& tabela, int id, const QString& md5)
{
  TConsulta q(conexao);
  q.SQL().Add(QStringLiteral(" UPDATE OR INSERT INTO ") + tabela + QStringLiteral(" (ID, MD5) VALUES (:ID, :MD5) MATCHING (ID) "));
  q.ParamByName(QStringLiteral("ID")).setAsInteger(id);
  q.ParamByName(QStringLiteral("MD5")).setAsString(md5);
  q.ExecSQL();
}

} // namespace

// Works on a copy and leaves branch, number and series untouched. These are the matching columns,
// so `Buscar` with the caller's own values finds the row that `Gravar` wrote. The customer name is
// cut to 40 characters without being trimmed.
TEcf_registroj1 TEcf_registroj1Dao::FormaGravada(const TEcf_registroj1& r)
{
  TEcf_registroj1 g = r;
  g.Cnpj = ecfDigitos(r.Cnpj, 14);
  g.Cgccliente = ecfDigitos(r.Cgccliente, 14);
  g.Chaveacesso = ecfDigitos(r.Chaveacesso, 44);
  g.Nomecliente = r.Nomecliente.left(40);
  g.Dataemissao = ecfSoData(r.Dataemissao);
  return g;
}

// Should several rows carry the same document, the lowest Id wins, because of the ORDER BY, and
// the others are ignored.
std::unique_ptr<TEcf_registroj1> TEcf_registroj1Dao::Buscar(const QString& codempresa, const QString& numnotafiscal,
                                                            const QString& serienotafiscal)
{
  TConsulta q(FConexao);
  q.SQL().Add(QStringLiteral(" SELECT * FROM ECF_REGISTROJ1 WHERE CODEMPRESA = ") +
              FParametroTextoSQL(QStringLiteral("CODEMPRESA")) + QStringLiteral(" AND NUMNOTAFISCAL = ") +
              FParametroTextoSQL(QStringLiteral("NUMNOTAFISCAL")) + QStringLiteral(" AND SERIENOTAFISCAL = ") +
              FParametroTextoSQL(QStringLiteral("SERIENOTAFISCAL")) + QStringLiteral(" ORDER BY ID "));
  // The names bound here have to be the ones given to `FParametroTextoSQL` above.
  ecfTextos(q, {{"CODEMPRESA", codempresa}, {"NUMNOTAFISCAL", numnotafiscal}, {"SERIENOTAFISCAL", serienotafiscal}});
  q.Open();
  // A missing register is an ordinary result and not an error; callers have to test the pointer.
  if (q.IsEmpty()) return nullptr;
  auto r = std::make_unique<TEcf_registroj1>();
  // The one place where the Id generated for a J1 gets back into the program.
  r->Id = q.FieldByName(QStringLiteral("ID")).AsInteger();
  r->Codempresa = ecfTexto(q, "CODEMPRESA");
  r->Cnpj = ecfTexto(q, "CNPJ");
  r->Dataemissao = q.FieldByName(QStringLiteral("DATAEMISSAO")).AsDateTime();
  r->Subtotal = ecfNumero(q, "SUBTOTAL");
  r->Descsubtotal = ecfNumero(q, "DESCSUBTOTAL");
  r->Indtipodesc = ecfTexto(q, "INDTIPODESC");
  r->Acrescsubtotal = ecfNumero(q, "ACRESCSUBTOTAL");
  r->Indtipoacresc = ecfTexto(q, "INDTIPOACRESC");
  r->Valortotliq = ecfNumero(q, "VALORTOTLIQ");
  r->Indcancelamento = ecfTexto(q, "INDCANCELAMENTO");
  r->Valorcancacresc = ecfNumero(q, "VALORCANCACRESC");
  r->Ordemdescacresc = ecfTexto(q, "ORDEMDESCACRESC");
  r->Nomecliente = ecfTexto(q, "NOMECLIENTE");
  r->Cgccliente = ecfTexto(q, "CGCCLIENTE");
  r->Numnotafiscal = ecfTexto(q, "NUMNOTAFISCAL");
  r->Serienotafiscal = ecfTexto(q, "SERIENOTAFISCAL");
  r->Chaveacesso = ecfTexto(q, "CHAVEACESSO");
  r->Tipodoc = ecfTexto(q, "TIPODOC");
  return r;
}

// The result is true whenever the call returns; a failure shows only as the exception that leaves
// `ExecSQL`.
bool TEcf_registroj1Dao::Gravar(const TEcf_registroj1& registro)
{
  const TEcf_registroj1 r = FormaGravada(registro);
  TConsulta q(FConexao);
  // ID is absent from the column list on purpose of the matching: a new row receives its Id from
  // the database and a matched row keeps the one it had. A column added here needs its place in
  // VALUES and a binding in one of the lists below.
  q.SQL().Add(QStringLiteral(
    " UPDATE OR INSERT INTO ECF_REGISTROJ1 (CODEMPRESA, CNPJ, DATAEMISSAO, SUBTOTAL, DESCSUBTOTAL, INDTIPODESC, "
    " ACRESCSUBTOTAL, INDTIPOACRESC, VALORTOTLIQ, INDCANCELAMENTO, VALORCANCACRESC, ORDEMDESCACRESC, NOMECLIENTE, "
    " CGCCLIENTE, NUMNOTAFISCAL, SERIENOTAFISCAL, CHAVEACESSO, TIPODOC) "
    " VALUES (:CODEMPRESA, :CNPJ, :DATAEMISSAO, :SUBTOTAL, :DESCSUBTOTAL, :INDTIPODESC, :ACRESCSUBTOTAL, "
    " :INDTIPOACRESC, :VALORTOTLIQ, :INDCANCELAMENTO, :VALORCANCACRESC, :ORDEMDESCACRESC, :NOMECLIENTE, "
    " :CGCCLIENTE, :NUMNOTAFISCAL, :SERIENOTAFISCAL, :CHAVEACESSO, :TIPODOC) "
    " MATCHING (CODEMPRESA, NUMNOTAFISCAL, SERIENOTAFISCAL) "));
  ecfTextos(q, {{"CODEMPRESA", r.Codempresa},
                {"CNPJ", r.Cnpj},
                {"INDTIPODESC", r.Indtipodesc},
                {"INDTIPOACRESC", r.Indtipoacresc},
                {"INDCANCELAMENTO", r.Indcancelamento},
                {"ORDEMDESCACRESC", r.Ordemdescacresc},
                {"NOMECLIENTE", r.Nomecliente},
                {"CGCCLIENTE", r.Cgccliente},
                {"NUMNOTAFISCAL", r.Numnotafiscal},
                {"SERIENOTAFISCAL", r.Serienotafiscal},
                {"CHAVEACESSO", r.Chaveacesso},
                {"TIPODOC", r.Tipodoc}});
  // These values are stored unrounded by this code; `FormaGravada` changes only texts and the
  // date.
  ecfNumeros(q, {{"SUBTOTAL", r.Subtotal},
                 {"DESCSUBTOTAL", r.Descsubtotal},
                 {"ACRESCSUBTOTAL", r.Acrescsubtotal},
                 {"VALORTOTLIQ", r.Valortotliq},
                 {"VALORCANCACRESC", r.Valorcancacresc}});
  ecfData(q, r.Dataemissao);
  q.ExecSQL();
  return true;
}

// Like the J1 form, it leaves the matching columns alone, here also the item. The description is
// trimmed before the cut, so leading blanks do not use up its 100 characters.
TEcf_registroj2 TEcf_registroj2Dao::FormaGravada(const TEcf_registroj2& r)
{
  TEcf_registroj2 g = r;
  g.Cnpj = ecfDigitos(r.Cnpj, 14);
  g.Chaveacesso = ecfDigitos(r.Chaveacesso, 44);
  g.Descricao = r.Descricao.trimmed().left(100);
  g.Unidade = r.Unidade.left(3);
  // A product reference (up to 50 characters) may be wider than the
  // register's product code: it is cut like the other texts, never refused.
  g.Codprod = r.Codprod.left(14);
  g.Dataemissao = ecfSoData(r.Dataemissao);
  return g;
}

// The item is compared as text, so it has to be passed in the form it was saved in: "001" and "1"
// are different keys.
std::unique_ptr<TEcf_registroj2> TEcf_registroj2Dao::Buscar(const QString& codempresa, const QString& numnotafiscal,
                                                            const QString& serienotafiscal, const QString& item)
{
  TConsulta q(FConexao);
  q.SQL().Add(QStringLiteral(" SELECT * FROM ECF_REGISTROJ2 WHERE CODEMPRESA = ") +
              FParametroTextoSQL(QStringLiteral("CODEMPRESA")) + QStringLiteral(" AND NUMNOTAFISCAL = ") +
              FParametroTextoSQL(QStringLiteral("NUMNOTAFISCAL")) + QStringLiteral(" AND SERIENOTAFISCAL = ") +
              FParametroTextoSQL(QStringLiteral("SERIENOTAFISCAL")) + QStringLiteral(" AND ITEM = ") +
              FParametroTextoSQL(QStringLiteral("ITEM")) + QStringLiteral(" ORDER BY ID "));
  ecfTextos(q, {{"CODEMPRESA", codempresa},
                {"NUMNOTAFISCAL", numnotafiscal},
                {"SERIENOTAFISCAL", serienotafiscal},
                {"ITEM", item}});
  q.Open();
  // As for the J1, null means that no register exists for this item.
  if (q.IsEmpty()) return nullptr;
  auto r = std::make_unique<TEcf_registroj2>();
  r->Id = q.FieldByName(QStringLiteral("ID")).AsInteger();
  r->Codempresa = ecfTexto(q, "CODEMPRESA");
  r->Cnpj = ecfTexto(q, "CNPJ");
  r->Dataemissao = q.FieldByName(QStringLiteral("DATAEMISSAO")).AsDateTime();
  r->Item = ecfTexto(q, "ITEM");
  r->Codprod = ecfTexto(q, "CODPROD");
  r->Descricao = ecfTexto(q, "DESCRICAO");
  r->Quantidade = ecfNumero(q, "QUANTIDADE");
  r->Unidade = ecfTexto(q, "UNIDADE");
  r->Valorunit = ecfNumero(q, "VALORUNIT");
  r->Descitem = ecfNumero(q, "DESCITEM");
  r->Acrescitem = ecfNumero(q, "ACRESCITEM");
  r->Valortotliq = ecfNumero(q, "VALORTOTLIQ");
  r->Totalizadorparc = ecfTexto(q, "TOTALIZADORPARC");
  r->Casasdecquant = q.FieldByName(QStringLiteral("CASASDECQUANT")).AsInteger();
  r->Casasdecvalor = q.FieldByName(QStringLiteral("CASASDECVALOR")).AsInteger();
  r->Numnotafiscal = ecfTexto(q, "NUMNOTAFISCAL");
  r->Serienotafiscal = ecfTexto(q, "SERIENOTAFISCAL");
  r->Chaveacesso = ecfTexto(q, "CHAVEACESSO");
  r->Tipodoc = ecfTexto(q, "TIPODOC");
  return r;
}

// Saves one item's register. The item is part of MATCHING, so the items of one document become
// separate rows, while saving the same item again updates its row. As in the J1 save, the caller's
// record does not receive the Id.
bool TEcf_registroj2Dao::Gravar(const TEcf_registroj2& registro)
{
  const TEcf_registroj2 r = FormaGravada(registro);
  TConsulta q(FConexao);
  q.SQL().Add(QStringLiteral(
    " UPDATE OR INSERT INTO ECF_REGISTROJ2 (CODEMPRESA, CNPJ, DATAEMISSAO, ITEM, CODPROD, DESCRICAO, QUANTIDADE, "
    " UNIDADE, VALORUNIT, DESCITEM, ACRESCITEM, VALORTOTLIQ, TOTALIZADORPARC, CASASDECQUANT, CASASDECVALOR, "
    " NUMNOTAFISCAL, SERIENOTAFISCAL, CHAVEACESSO, TIPODOC) "
    " VALUES (:CODEMPRESA, :CNPJ, :DATAEMISSAO, :ITEM, :CODPROD, :DESCRICAO, :QUANTIDADE, :UNIDADE, :VALORUNIT, "
    " :DESCITEM, :ACRESCITEM, :VALORTOTLIQ, :TOTALIZADORPARC, :CASASDECQUANT, :CASASDECVALOR, :NUMNOTAFISCAL, "
    " :SERIENOTAFISCAL, :CHAVEACESSO, :TIPODOC) "
    " MATCHING (CODEMPRESA, NUMNOTAFISCAL, SERIENOTAFISCAL, ITEM) "));
  ecfTextos(q, {{"CODEMPRESA", r.Codempresa},
                {"CNPJ", r.Cnpj},
                {"ITEM", r.Item},
                {"CODPROD", r.Codprod},
                {"DESCRICAO", r.Descricao},
                {"UNIDADE", r.Unidade},
                {"TOTALIZADORPARC", r.Totalizadorparc},
                {"NUMNOTAFISCAL", r.Numnotafiscal},
                {"SERIENOTAFISCAL", r.Serienotafiscal},
                {"CHAVEACESSO", r.Chaveacesso},
                {"TIPODOC", r.Tipodoc}});
  ecfNumeros(q, {{"QUANTIDADE", r.Quantidade},
                 {"VALORUNIT", r.Valorunit},
                 {"DESCITEM", r.Descitem},
                 {"ACRESCITEM", r.Acrescitem},
                 {"VALORTOTLIQ", r.Valortotliq}});
  // Bound apart from `ecfNumeros` because these two columns hold integers.
  q.ParamByName(QStringLiteral("CASASDECQUANT")).setAsInteger(r.Casasdecquant);
  q.ParamByName(QStringLiteral("CASASDECVALOR")).setAsInteger(r.Casasdecvalor);
  ecfData(q, r.Dataemissao);
  q.ExecSQL();
  return true;
}

// The Id has to be that of a J1 already saved; nothing here checks that such a register exists.
bool TEspelhoecf_registroj1Dao::Gravar(const TEspelhoecf_registroj1& espelho)
{
  ecfGravaEspelho(FConexao, QStringLiteral("ESPELHOECF_REGISTROJ1"), espelho.Id, espelho.Md5);
  return true;
}

// Same as the J1 mirror, in a table of its own, so equal Ids of a J1 and a J2 do not collide.
bool TEspelhoecf_registroj2Dao::Gravar(const TEspelhoecf_registroj2& espelho)
{
  ecfGravaEspelho(FConexao, QStringLiteral("ESPELHOECF_REGISTROJ2"), espelho.Id, espelho.Md5);
  return true;
}

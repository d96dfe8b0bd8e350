/*
 * Rewrites a caller's query from the arguments that are filled in and opens it. The document,
 * movement, customer and consignment locators pass a fixed Select and their candidate conditions
 * to TMontagem, which drops the empty ones, joins the lines and binds the values when it opens the
 * query. FLocalizaProduto works by trial instead: TBuscaProduto runs one probe after another on
 * the same query, each replacing the rows of the one before. Except in FLocalizaMoviMen, an empty
 * argument to a TMontagem locator widens the search rather than matching empty columns.
 */
#include "core/localizadores/ULocalizadores.h"
#include "core/base/UConversao.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConsulta.h"
#include "core/funcoes/UTexto.h"
#include <QRegularExpression>

// The first three texts are also compared with CHAVE1 to CHAVE3 to choose the search order, so
// changing one here without the stored keys changes how products are searched.
const QString kAchouCodigo = QStringLiteral("Código Produto");
const QString kAchouReferencia = QStringLiteral("Referência");
const QString kAchouRefFabricante = QStringLiteral("Referência Fabricante");
const QString kAchouCodBarraGrade = QStringLiteral("Cód.Barra Grade");

namespace {

// Builds the statement line by line: the first condition opens the WHERE
// clause whatever argument it comes from, so a call without a branch still
// gives a valid statement.
class TMontagem {
public:
  // The query is held by reference and closed at once; its new statement is set only in abre().
  TMontagem(TConsulta& q, const QStringList& inicio) : m_q(q), m_linhas(inicio) { m_q.Close(); }
  // `linha` starts with the word of the clause ("Where"/"And", any case) and one blank.
  void condicao(const QString& valor, const QString& linha, const QString& parametro, const QVariant& vinculo)
  {
    // The test is on `valor`, not on `vinculo`, because the bound value may be a converted date or
    // a pattern with percent signs, which is not empty even when the argument is. A dropped
    // condition leaves no parameter behind to bind.
    if (valor.isEmpty()) return;
    const int espaco = linha.indexOf(QLatin1Char(' '));
    const QString palavra = linha.left(espaco);
    // The word written in `linha` gives only the capitals; its place among the surviving
    // conditions decides between Where and And. If the branch is empty, "And (TipoDocto =
    // :PTipoDocto)" becomes "Where (TipoDocto = :PTipoDocto)".
    const bool maiusculas = palavra == palavra.toUpper();
    const QString prefixo = m_primeira ? (maiusculas ? QStringLiteral("WHERE") : QStringLiteral("Where"))
                                       : (maiusculas ? QStringLiteral("AND") : QStringLiteral("And"));
    m_linhas << prefixo + linha.mid(espaco);
    m_primeira = false;
    m_vinculos.append({parametro, vinculo});
  }
  // Added as it stands, outside the Where/And choice, so it must follow the last condition.
  void linha(const QString& l) { m_linhas << l; }
  // A closing line with a parameter of its own.
  void ordem(const QString& l, const QString& parametro, const QVariant& vinculo)
  {
    // Unlike condicao, this has no test for an empty value: the caller decides whether the line
    // belongs. It too must come after the conditions, since lines are joined in the order they
    // were added.
    m_linhas << l;
    m_vinculos.append({parametro, vinculo});
  }
  bool abre()
  {
    // A query called again with the same conditions keeps its statement
    // prepared (a caller walking many documents keeps one query).
    m_q.setSQL(m_linhas.join(QLatin1Char('\n')));
    // Values are bound by name, after the statement is set, since the parameters come from its
    // text. A name listed twice is simply set twice.
    for (const auto& v : m_vinculos) {
      TParametro& p = m_q.ParamByName(v.first);
      // Dates are bound as date-times and everything else as text, including numbers and codes.
      if (v.second.typeId() == QMetaType::QDateTime) p.setAsDateTime(v.second.toDateTime());
      else p.setAsString(v.second.toString());
    }
    m_q.Open();
    return !m_q.IsEmpty();
  }

private:
  TConsulta& m_q;
  QStringList m_linhas;
  bool m_primeira = true;
  QList<QPair<QString, QVariant>> m_vinculos;
};

QVariant data(const QString& texto)
{
  // Callers convert their dates while building the arguments of condicao, before it can drop an
  // empty one, so an empty text has to be handled here and not sent to the parser. A malformed
  // date raises its error at that same point, before the statement is set.
  if (texto.isEmpty()) return {};
  return conv::textoParaDataHora(texto);
}

} // namespace

bool FLocalizaDocuPag(TConsulta& q, const QString& codEmpresa, const QString& tipoDocto, const QString& codDocto,
                      const QString& codFornec, const QString& dtEmissao, const QString& dtVencimento, bool trava)
{
  // The code is compared in capitals. Compared so alone, it would read every
  // payable of the branch and type: the code as given is looked for first,
  // through the key, and only when no payable has it are its spellings in
  // other capitals looked for, between its all-capitals and its all-small
  // form (where every such spelling lies), still through the key.
  const auto localiza = [&](bool exato) {
    // Each pass builds a new TMontagem, so the second starts with no conditions or bindings left
    // from the first.
    TMontagem m(q, {QStringLiteral("Select * From DocuPag")});
    m.condicao(codEmpresa, QStringLiteral("Where (CodEmpresa = :PCodEmpresa)"), QStringLiteral("PCodEmpresa"), codEmpresa);
    m.condicao(tipoDocto, QStringLiteral("And (TipoDocto = :PTipoDocto)"), QStringLiteral("PTipoDocto"), tipoDocto);
    if (exato) {
      m.condicao(codDocto, QStringLiteral("And (CodDocto = :PCodDocto)"), QStringLiteral("PCodDocto"), codDocto);
    } else {
      m.condicao(codDocto, QStringLiteral("and  ( UPPER(CodDocto) = UPPER(:PCodDocto))"), QStringLiteral("PCodDocto"),
                 codDocto);
      // The range narrows the read and the UPPER comparison decides. For "ab1", in plain character
      // order, the range from "AB1" to "ab1" holds "Ab1" and "aB1" but also "AC9", which only the
      // other condition rejects. Both conditions share one parameter.
      m.condicao(codDocto, QStringLiteral("And (CodDocto Between UPPER(:PCodDocto) And LOWER(:PCodDocto))"),
                 QStringLiteral("PCodDocto"), codDocto);
    }
    m.condicao(codFornec, QStringLiteral("And (CodFornec = :PCodFornec)"), QStringLiteral("PCodFornec"), codFornec);
    m.condicao(dtEmissao, QStringLiteral("And (Dt_Emissao = :PDt_Emissao)"), QStringLiteral("PDt_Emissao"),
               data(dtEmissao));
    m.condicao(dtVencimento, QStringLiteral("And (Dt_Vencimento = :PDt_Vencimento)"), QStringLiteral("PDt_Vencimento"),
               data(dtVencimento));
    // With both type and code given the rows are left unordered; a broader search lists them by
    // due date.
    if (tipoDocto.isEmpty() || codDocto.isEmpty()) m.linha(QStringLiteral("Order By Dt_Vencimento"));
    // The lock clause has to close the statement, after any Order By.
    if (trava) m.linha(QStringLiteral("For Update With Lock"));
    return m.abre();
  };
  // A hit on the exact code leaves that result open and skips the second pass. Without a code the
  // two passes would build the same statement, so only one runs.
  if (!codDocto.isEmpty() && localiza(true)) return true;
  return localiza(false);
}

bool FPosicionaNoCodigo(TConsulta& q, const QString& campo, const QString& codigo)
{
  // Blanks at both ends are ignored in the row and in the code sought, but capitals count: "AB1 "
  // matches "AB1" and "ab1" does not. The walk restarts at the first row, so the caller's position
  // in the query is lost whatever the result.
  const QString procurado = codigo.trimmed();
  for (q.First(); !q.Eof(); q.Next())
    if (q.FieldByName(campo).AsString().trimmed() == procurado) return true;
  return false;
}

bool FLocalizaMoviPag(TConsulta& q, const QString& codEmpresa, const QString& tipoDocto, const QString& codDocto,
                      const QString& codFornec, const QString& tipoMov, const QString& numOrd,
                      const QString& dtMovimento, const QString& dtVencimento, bool trava)
{
  // Codes are compared exactly as given here, without the second pass of FLocalizaDocuPag. The
  // search arguments are all texts, and `tipoMov` comes before `numOrd` in the parameters but
  // after it in the statement, so a swapped pair compiles and searches the wrong columns.
  TMontagem m(q, {QStringLiteral("Select * From MoviPag")});
  m.condicao(codEmpresa, QStringLiteral("Where (CodEmpresa = :PCodEmpresa)"), QStringLiteral("PCodEmpresa"), codEmpresa);
  m.condicao(tipoDocto, QStringLiteral("And (TipoDocto = :PTipoDocto)"), QStringLiteral("PTipoDocto"), tipoDocto);
  m.condicao(codDocto, QStringLiteral("And (CodDocto = :PCodDocto)"), QStringLiteral("PCodDocto"), codDocto);
  m.condicao(codFornec, QStringLiteral("And (CodFornec = :PCodFornec)"), QStringLiteral("PCodFornec"), codFornec);
  m.condicao(numOrd, QStringLiteral("And (NumOrd = :PNumOrd)"), QStringLiteral("PNumOrd"), numOrd);
  m.condicao(tipoMov, QStringLiteral("And (TipoMov = :PTipoMov)"), QStringLiteral("PTipoMov"), tipoMov);
  m.condicao(dtMovimento, QStringLiteral("And (Dt_Movimento = :PDt_Movimento)"), QStringLiteral("PDt_Movimento"),
             data(dtMovimento));
  m.condicao(dtVencimento, QStringLiteral("And (Dt_Vencimento = :PDt_Vencimento)"), QStringLiteral("PDt_Vencimento"),
             data(dtVencimento));
  if (trava) m.linha(QStringLiteral("For Update With Lock"));
  return m.abre();
}

bool FLocalizaMoviMen(TConsulta& q, const QString& numOrd, bool trava)
{
  TMontagem m(q, {QStringLiteral("Select * From MoviMen")});
  // An empty number is bound as a text no movement has.
  const QString numero = numOrd.isEmpty() ? QStringLiteral("||||") : numOrd;
  // The substitute is also the value tested for emptiness, which keeps the Where line. Passing
  // `numOrd` there instead would drop the condition and read, or with `trava` lock, the whole
  // table.
  m.condicao(numero, QStringLiteral("Where (NumOrd = :PNumOrd)"), QStringLiteral("PNumOrd"), numero);
  if (trava) m.linha(QStringLiteral("For Update With Lock"));
  return m.abre();
}

bool FLocalizaCliente(TConsulta& q, const QString& codCliente)
{
  TMontagem m(q, {QStringLiteral("Select * From Cliente")});
  // With an empty code, true means merely that the table has a customer, so a caller checking that
  // one exists must test the code first.
  m.condicao(codCliente, QStringLiteral("Where (CodCliente = :PCodCliente)"), QStringLiteral("PCodCliente"), codCliente);
  return m.abre();
}

bool FLocalizaConsignacao(TConsulta& q, const QString& tabela, const QString& codEmpresa, const QString& codAgente,
                          const QString& tipoAgente, const QString& documento, const QString& tipoMovConsig,
                          const QString& codProd, const QString& sequencia, const QString& documentoBaixado)
{
  // A table name cannot be bound as a parameter, so it is checked before being joined to the
  // statement: a letter, then up to 30 letters, digits, underscores or dollar signs. "MERCCON"
  // passes; an empty name or one with a blank inside does not.
  static const QRegularExpression identificador(QStringLiteral("^[A-Za-z][A-Za-z0-9_$]{0,30}$"));
  // The error is raised before TMontagem exists, so the caller's query keeps its statement and
  // rows.
  if (!identificador.match(tabela).hasMatch()) throw EErro(QStringLiteral("Nome de tabela inválido: ") + tabela);
  TMontagem m(q, {QStringLiteral("Select * From ") + tabela});
  m.condicao(codEmpresa, QStringLiteral("Where (CodEmpresa = :PCodEmpresa)"), QStringLiteral("PCodEmpresa"), codEmpresa);
  m.condicao(codAgente, QStringLiteral("And (CodigoAgente = :PCodAgente)"), QStringLiteral("PCodAgente"), codAgente);
  m.condicao(tipoAgente, QStringLiteral("And (TipoAgente = :PTipoAgente)"), QStringLiteral("PTipoAgente"), tipoAgente);
  m.condicao(documento, QStringLiteral("And (Documento = :PDocumento)"), QStringLiteral("PDocumento"), documento);
  m.condicao(tipoMovConsig, QStringLiteral("And (TipoMovConsig = :PTipoMovConsig)"), QStringLiteral("PTipoMovConsig"),
             tipoMovConsig);
  m.condicao(codProd, QStringLiteral("And (CodProd = :PCodProd)"), QStringLiteral("PCodProd"), codProd);
  m.condicao(sequencia, QStringLiteral("And (Sequencia = :PSequencia)"), QStringLiteral("PSequencia"), sequencia);
  m.condicao(documentoBaixado, QStringLiteral("And (DocumentoBaixado = :PDocBaixado)"), QStringLiteral("PDocBaixado"),
             documentoBaixado);
  return m.abre();
}

bool FLocalizaDocuRec(TConsulta& q, const QString& codEmpresa, const QString& codCliente, const QString& tipoDocto,
                      const QString& codDocto, const QString& dtEmissao, const QString& nossoNumero,
                      const QString& numDocOrig)
{
  TMontagem m(q, {QStringLiteral("SELECT * FROM DOCUREC")});
  m.condicao(codEmpresa, QStringLiteral("WHERE (CODEMPRESA = :PCODEMPRESA)"), QStringLiteral("PCODEMPRESA"), codEmpresa);
  m.condicao(codCliente, QStringLiteral("AND (CODCLIENTE = :PCODCLIENTE)"), QStringLiteral("PCODCLIENTE"), codCliente);
  m.condicao(tipoDocto, QStringLiteral("AND (TIPODOCTO = :PTIPODOCTO)"), QStringLiteral("PTIPODOCTO"), tipoDocto);
  // Invoices are searched by containment; the code is bound, never pasted into the statement.
  const bool contem = tipoDocto == QLatin1String("FT") && !codDocto.isEmpty();
  // For type "FT", code "123" is bound as "%123%" and finds "123", "0123" and "1234"; other types
  // need the whole code. Because this parameter carries percent signs, the ordering below needs
  // one of its own for the plain code.
  if (contem)
    m.condicao(codDocto, QStringLiteral("AND (CODDOCTO LIKE :PCODDOCTO)"), QStringLiteral("PCODDOCTO"),
               QLatin1Char('%') + codDocto + QLatin1Char('%'));
  else
    m.condicao(codDocto, QStringLiteral("AND (CODDOCTO = :PCODDOCTO)"), QStringLiteral("PCODDOCTO"), codDocto.trimmed());
  m.condicao(nossoNumero, QStringLiteral("AND (NOSSONUMERO = :PNOSSONUMERO)"), QStringLiteral("PNOSSONUMERO"), nossoNumero);
  // The parameter is named after the movement date but holds the issue date. The name only ties
  // the line to its binding, so both must change together.
  m.condicao(dtEmissao, QStringLiteral("AND (DT_EMISSAO = :PDT_MOVIMENTO)"), QStringLiteral("PDT_MOVIMENTO"), data(dtEmissao));
  m.condicao(numDocOrig, QStringLiteral("AND (NUMDOCORIG = :PNUMDOCORIG)"), QStringLiteral("PNUMDOCORIG"), numDocOrig);
  // The invoice of the very code comes before those that only contain it, so
  // that a caller reading the first row never takes another invoice for it.
  if (contem) m.ordem(QStringLiteral("ORDER BY IIF(CODDOCTO = :PCODDOCTOEXATO, 0, 1)"), QStringLiteral("PCODDOCTOEXATO"),
                      codDocto.trimmed());
  return m.abre();
}

bool FLocalizaDocuRecSql(TConsulta& q, const QString& codEmpresa, const QString& codCliente, const QString& tipoDocto,
                         const QString& codDocto, const QString& dtEmissao, const QString& nossoNumero,
                         const QString& numDocOrig)
{
  TMontagem m(q, {QStringLiteral(" Select DocuRec.*                         "),
                  QStringLiteral(" From   DocuRec                           ")});
  m.condicao(codEmpresa, QStringLiteral("Where (DocuRec.CodEmpresa = :PCodEmpresa)"), QStringLiteral("PCodEmpresa"), codEmpresa);
  m.condicao(codCliente, QStringLiteral("And (DocuRec.CodCliente = :PCodCliente)"), QStringLiteral("PCodCliente"), codCliente);
  m.condicao(tipoDocto, QStringLiteral("And (DocuRec.TipoDocto = :PTipoDocto)"), QStringLiteral("PTipoDocto"), tipoDocto);
  // Invoices get no special treatment here: for "FT" and "123", the row "0123" that
  // FLocalizaDocuRec would return is not found, and the code is compared without trimming.
  m.condicao(codDocto, QStringLiteral("And (DocuRec.CodDocto = :PCodDocto)"), QStringLiteral("PCodDocto"), codDocto);
  m.condicao(nossoNumero, QStringLiteral("And (DocuRec.NossoNumero = :PNossoNumero)"), QStringLiteral("PNossoNumero"),
             nossoNumero);
  m.condicao(dtEmissao, QStringLiteral("And (DocuRec.DT_Emissao = :PDT_Movimento)"), QStringLiteral("PDT_Movimento"),
             data(dtEmissao));
  m.condicao(numDocOrig, QStringLiteral("And (DocuRec.NumDocOrig = :PNumDocOrig)"), QStringLiteral("PNumDocOrig"), numDocOrig);
  return m.abre();
}

namespace {

// Shared by both receivable movement locators, so a condition added here reaches the two of them.
// `prefixo` is either empty or a table name with its dot, and must agree with the From clause in
// `inicio`.
bool localizaMoviRec(TConsulta& q, const QString& prefixo, const QStringList& inicio, const QString& codEmpresa,
                     const QString& codCliente, const QString& tipoDocto, const QString& codDocto,
                     const QString& tipoMov, const QString& dtMovimento, const QString& numOrd)
{
  TMontagem m(q, inicio);
  // The prefix goes after the opening word and its blank, so TMontagem can still cut the line at
  // the first blank and replace Where or And.
  m.condicao(codEmpresa, "Where (" + prefixo + "CodEmpresa = :PCodEmpresa)", QStringLiteral("PCodEmpresa"), codEmpresa);
  m.condicao(codCliente, "And (" + prefixo + "CodCliente = :PCodCliente)", QStringLiteral("PCodCliente"), codCliente);
  m.condicao(tipoDocto, "And (" + prefixo + "TipoDocto = :PTipoDocto)", QStringLiteral("PTipoDocto"), tipoDocto);
  m.condicao(codDocto, "And (" + prefixo + "CodDocto = :PCodDocto)", QStringLiteral("PCodDocto"), codDocto);
  m.condicao(tipoMov, "And (" + prefixo + "TipoMov = :PTipoMov)", QStringLiteral("PTipoMov"), tipoMov);
  m.condicao(dtMovimento, "And (" + prefixo + "Dt_Movimento = :PDt_Movimento)", QStringLiteral("PDt_Movimento"),
             data(dtMovimento));
  m.condicao(numOrd, "And (" + prefixo + "NumOrd = :PNumOrd)", QStringLiteral("PNumOrd"), numOrd);
  return m.abre();
}

} // namespace

bool FLocalizaMoviRec(TConsulta& q, const QString& codEmpresa, const QString& codCliente, const QString& tipoDocto,
                      const QString& codDocto, const QString& tipoMov, const QString& dtMovimento, const QString& numOrd)
{
  // The empty braces give an empty prefix, leaving the column names bare.
  return localizaMoviRec(q, {}, {QStringLiteral("Select * From MoviRec")}, codEmpresa, codCliente, tipoDocto, codDocto,
                         tipoMov, dtMovimento, numOrd);
}

bool FLocalizaMoviRecSql(TConsulta& q, const QString& codEmpresa, const QString& codCliente, const QString& tipoDocto,
                         const QString& codDocto, const QString& tipoMov, const QString& dtMovimento,
                         const QString& numOrd)
{
  // Selects the same rows as FLocalizaMoviRec for the same arguments; the statements differ only
  // in the qualified names and the layout.
  return localizaMoviRec(q, QStringLiteral("MoviRec."),
                         {QStringLiteral(" Select MoviRec.*                         "),
                          QStringLiteral(" From   MoviRec                           ")},
                         codEmpresa, codCliente, tipoDocto, codDocto, tipoMov, dtMovimento, numOrd);
}

// A liquidation whose reversal mark was never written (some writers leave it
// null) is not reversed: it counts.
QString FDataUltimaLiqParcial(const QString& codEmpresa, const QString& tipoDocto, const QString& codDocto,
                              TConexaoBanco* conexao, const QString& codCliente)
{
  // Uses a query of its own, so no query of the caller is moved. All four key values are always
  // bound: unlike in the locators above, an empty argument does not drop its condition.
  TConsulta q(conexao);
  q.setSQL(QStringLiteral(" Select MoviRec.Dt_Movimento                From   MoviRec                             "
                          "Where (MoviRec.CodEmpresa = :PCodEmpresa)    And (MoviRec.TipoDocto = :PTipoDocto)      "
                          "And (MoviRec.CodDocto = :PCodDocto)        And (MoviRec.CodCliente = :PCodCliente)    "
                          "And (MoviRec.TipoMov = '05')               And (Coalesce(MoviRec.Estornado, 'N') <> 'S') "
                          "Order  By MoviRec.Dt_Movimento desc       "));
  q.ParamByName(QStringLiteral("PCodEmpresa")).setAsString(codEmpresa);
  q.ParamByName(QStringLiteral("PTipoDocto")).setAsString(tipoDocto);
  q.ParamByName(QStringLiteral("PCodDocto")).setAsString(codDocto);
  q.ParamByName(QStringLiteral("PCodCliente")).setAsString(codCliente);
  q.Open();
  // PCalculaJurosAtraso turns this empty text into an invalid date and then counts no days.
  if (q.IsEmpty()) return {};
  // The descending order puts the latest payment in the first row, the only one read.
  // PCalculaJurosAtraso parses the text with the same "dd/MM/yyyy" pattern, so the two must change
  // together.
  return q.Fields(0).AsDateTime().date().toString(QStringLiteral("dd/MM/yyyy"));
}

namespace {

// The probes of a product search on the caller's query.
class TBuscaProduto {
public:
  // `texto` and the query are the caller's own, held by reference: what codigo() writes to the
  // text and what each probe opens are seen outside. Key 13 is remembered as a flag because code
  // matches depend on it.
  TBuscaProduto(QString& texto, TConsulta& q, int tecla, bool somenteAtivos)
    : m_texto(texto), m_q(q), m_enter(tecla == 13), m_ativos(somenteAtivos) {}

  // Runs a statement; true when it returned rows.
  bool executa(const QString& condicao, const QString& parametro, const QString& valor)
  {
    // The statement is replaced entirely, so the rows of the previous probe are gone even if this
    // one finds nothing.
    m_q.Close();
    m_q.SQL().Clear();
    m_q.SQL().Add(QStringLiteral("Select * From Produto"));
    // `condicao` must bring its own Where, since the filter on active products is added after it
    // with And.
    m_q.SQL().Add(condicao);
    if (m_ativos) m_q.SQL().Add(QStringLiteral(" And Ativo <> 'N' "));
    m_q.ParamByName(parametro).setAsString(valor);
    m_q.Open();
    // Kept apart from the return value because a probe can return rows and still be refused by
    // codigo(), or be run by a caller that ignores the result.
    m_ultimaComLinhas = !m_q.IsEmpty();
    return m_ultimaComLinhas;
  }
  // The statement runs in any case, but its rows count as a match only when Enter was pressed and
  // the text has at most six characters. "123" is looked up as "000123" and, if found, `texto`
  // becomes "000123". "1234567" looks up "123456" and is refused for its length, though the query
  // stays open on whatever that returned.
  bool codigo()
  {
    const QString seis = FZeroEsquerda(m_texto.left(6), 6);
    const bool linhas = executa(QStringLiteral("Where CodProd = :PCodProd"), QStringLiteral("PCodProd"), seis);
    if (!(m_enter && m_texto.size() <= 6 && linhas)) return false;
    m_texto = seis;
    m_como = kAchouCodigo;
    return true;
  }
  // Compares at most the first 20 characters, needs no Enter and, unlike codigo(), leaves the text
  // as typed.
  bool referencia()
  {
    if (!executa(QStringLiteral("Where ReFerencia = :PReferencia"), QStringLiteral("PReferencia"), m_texto.left(20)))
      return false;
    m_como = kAchouReferencia;
    return true;
  }
  // Follows the rules of referencia() on the other column.
  bool refFabricante()
  {
    if (!executa(QStringLiteral("Where RefFabricante = :PRefFabricante"), QStringLiteral("PRefFabricante"),
                 m_texto.left(20)))
      return false;
    m_como = kAchouRefFabricante;
    return true;
  }
  bool ultimaComLinhas() const { return m_ultimaComLinhas; }
  bool enter() const { return m_enter; }
  const QString& como() const { return m_como; }
  // For the searches that call executa directly, which does not record how the product was found.
  void setComo(const QString& c) { m_como = c; }

private:
  QString& m_texto;
  TConsulta& m_q;
  bool m_enter, m_ativos;
  bool m_ultimaComLinhas = false;
  QString m_como;
};

} // namespace

bool FLocalizaProduto(QString& texto, TConsulta& produtos, TConsulta& paraPesq, int ultimaTecla, QString& comoAchou,
                      bool somenteAtivos)
{
  // Cleared first so that every failing exit leaves it empty.
  comoAchou.clear();
  // The caller's text is changed to capitals even if no product is found. An empty text leaves
  // before any probe, with `produtos` untouched.
  texto = texto.toUpper();
  if (texto.isEmpty()) return false;
  // The keys come from the row `paraPesq` stands on, so the caller must have it open there; this
  // function does not move it.
  const QString chave1 = paraPesq.FieldByName(QStringLiteral("CHAVE1")).AsString();
  const QString chave2 = paraPesq.FieldByName(QStringLiteral("CHAVE2")).AsString();
  const QString chave3 = paraPesq.FieldByName(QStringLiteral("CHAVE3")).AsString();

  TBuscaProduto b(texto, produtos, ultimaTecla, somenteAtivos);
  bool achou = false;
  // Each branch tries its second key only after the first fails, and the third only after both
  // fail. A key that is not one of the expected texts ends the chain, and the search goes on to
  // the bar code stage.
  if (chave1 == kAchouCodigo) {
    achou = b.codigo();
    if (!achou && chave2 == kAchouReferencia) {
      achou = b.referencia();
      if (!achou && chave3 == kAchouRefFabricante) {
        achou = b.refFabricante();
        if (!achou) return false; // this order ends the search here
      }
    } else if (!achou && chave2 == kAchouRefFabricante) {
      achou = b.refFabricante();
      if (!achou && chave3 == kAchouReferencia) achou = b.referencia();
    }
  } else if (chave1 == kAchouReferencia) {
    // The order decides between products when a text fits more than one column. If "123" is one
    // product's reference and "000123" another's code, this branch gives the first and leaves
    // `texto` as "123", while the branch above gives the second when Enter was pressed.
    achou = b.referencia();
    if (!achou && chave2 == kAchouCodigo) {
      achou = b.codigo();
      if (!achou && chave3 == kAchouRefFabricante) achou = b.refFabricante();
    } else if (!achou && chave2 == kAchouRefFabricante) {
      achou = b.refFabricante();
      if (!achou && chave3 == kAchouCodigo) achou = b.codigo();
    }
  } else if (chave1 == kAchouRefFabricante) {
    // A manufacturer reference found here wins in the same way over a code or reference with the
    // same text.
    achou = b.refFabricante();
    if (!achou && chave2 == kAchouCodigo) {
      achou = b.codigo();
      if (!achou && chave3 == kAchouReferencia) achou = b.referencia();
    } else if (!achou && chave2 == kAchouReferencia) {
      achou = b.referencia();
      if (!achou && chave3 == kAchouCodigo) achou = b.codigo();
    }
  } else {
    // Reached when the first key is none of the three known texts: one that starts with "Ref"
    // searches by reference, and anything else, an empty key included, by code.
    if (!chave1.startsWith(QLatin1String("Ref")))
      b.executa(QStringLiteral("Where CodProd = :PCodProd"), QStringLiteral("PCodProd"), FZeroEsquerda(texto.left(6), 6));
    else
      b.executa(QStringLiteral("Where ReFerencia = :PReferencia"), QStringLiteral("PReferencia"), texto.left(20));
    // Without Enter neither this test nor codigo() can succeed, so the search passes to the last
    // stage.
    if (b.enter() && b.ultimaComLinhas()) {
      b.setComo(kAchouReferencia);
      achou = true;
    } else {
      achou = b.codigo();
    }
  }

  if (!achou) {
    // The grid bar code, when products have grids; then the code itself.
    TConsulta grade(produtos.conexao());
    // The setting and the bar code are read through separate queries on the same connection,
    // leaving `produtos` alone until the final probe.
    grade.setSQL(QStringLiteral("Select parafat.controlegrade from parafat"));
    grade.Open();
    if (!grade.IsEmpty() && grade.Fields(0).AsString() == QLatin1String("S")) {
      TConsulta barra(produtos.conexao());
      barra.setSQL(QStringLiteral("select ProdGrade.codprod from prodgrade where prodgrade.codbarra = :CodBarra"));
      barra.ParamByName(QStringLiteral("CodBarra")).setAsString(texto);
      barra.Open();
      // From here `texto` holds the product code of the grid item instead of the bar code typed.
      // With no such bar code it becomes empty, and the caller sees that.
      texto = barra.IsEmpty() ? QString() : barra.Fields(0).AsString().trimmed();
    }
    // This probe asks for neither Enter nor a short text, and the padded code goes only into the
    // statement, not back into `texto`.
    if (b.executa(QStringLiteral("Where CodProd = :PCodProd"), QStringLiteral("PCodProd"), FZeroEsquerda(texto.left(6), 6))) {
      b.setComo(kAchouCodBarraGrade);
      achou = true;
    }
  }
  // After a failure `produtos` stays open on the last probe, which has no rows.
  if (achou) comoAchou = b.como();
  return achou;
}

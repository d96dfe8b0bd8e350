/*
 * Turns the rows of a payroll workbook into open payables, each with its entry movement. The
 * settings read by FLe drive FPrepara, which finds each employee among the suppliers and builds
 * plain records; FValida then returns the reasons against one record, and FGrava writes it in a
 * transaction of its own. FGrava repeats none of FValida's checks, so a record should go to it
 * only after FValida returned an empty text. Amounts and due dates travel between the steps as
 * text and are parsed again in each, while the user and movement date held by the object serve
 * both checking and writing.
 */
#include "payables/entry/UImportaFolhaPagto.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConsulta.h"
#include "core/funcoes/UNumeros.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "finance/numeracao/UNumeracaoMovimento.h"
#include "payables/entry/UImportaDocumentosPagar.h"
#include "reporting/planilhas/ULeitorPlanilha.h"

namespace {

// The capital MM is the month in Qt formats; a lower-case mm would be read as minutes.
const QString kFpMesmoFormato = QStringLiteral("dd/MM/yyyy");

// Yields an empty text both when the result has no such column and when it has no row, so callers
// need no test of their own.
QString fpCampo(const TConsulta& q, const char* nome)
{
  TCampo* c = q.FindField(QString::fromLatin1(nome));
  return c && !q.IsEmpty() ? c->AsString().trimmed() : QString();
}

// The last separator becomes a full stop: "x; y; " turns into "x; y.". An empty text stays empty,
// which is how FValida reports a row that passes.
QString fpFimMotivo(QString m)
{
  if (m.endsWith(QLatin1String("; "))) m = m.left(m.size() - 2) + '.';
  return m;
}

} // namespace

// A setting made only of spaces counts as empty. FPrepara does not call this: it tests the
// columns, the first row and the cost centre itself, and an empty operation or document type would
// otherwise surface only as a reason from FValida on each row.
bool TParametrosFolha::completos() const
{
  for (const QString* v : {&TipoDocto, &Operacao, &ContaCaixa, &CodDocto, &CentroCustoIgualFilial, &ColunaCpf,
                           &ColunaValor, &LinhaDados})
    if (v->trimmed().isEmpty()) return false;
  return true;
}

// With no row in PARAPAG all eight settings come back empty, so completos() answers false and
// nothing is raised here.
TParametrosFolha TParametrosFolha::FLe(TConexaoBanco* conexao)
{
  TConsulta q(conexao);
  q.setSQL(QStringLiteral("SELECT FIRST 1 TIPODOCTOFOLPGTO, TIPOOPERFOLPGTO, CONTACAIXAFOLPGTO, CODDOCTOFOLPGTO, "
                          "CENTROCUSTOIGUALFILIAL, COLUNACPFFOLPGTO, COLUNASALARIOFOLPGTO, LINHADADOSFOLPGTO FROM PARAPAG"));
  q.Open();
  TParametrosFolha p;
  p.TipoDocto = fpCampo(q, "TIPODOCTOFOLPGTO");
  p.Operacao = fpCampo(q, "TIPOOPERFOLPGTO");
  p.ContaCaixa = fpCampo(q, "CONTACAIXAFOLPGTO");
  p.CodDocto = fpCampo(q, "CODDOCTOFOLPGTO");
  p.CentroCustoIgualFilial = fpCampo(q, "CENTROCUSTOIGUALFILIAL");
  p.ColunaCpf = fpCampo(q, "COLUNACPFFOLPGTO");
  p.ColunaValor = fpCampo(q, "COLUNASALARIOFOLPGTO");
  p.LinhaDados = fpCampo(q, "LINHADADOSFOLPGTO");
  return p;
}

// The connection is kept as a plain pointer and not deleted by this class, so it has to outlive
// the object.
TImportaFolhaPagtoBO::TImportaFolhaPagtoBO(TConexaoBanco* conexao) : m_conexao(conexao) {}

// The date set on the object wins, then DataMovAtual when it parses as dd/MM/yyyy, then today.
// FValida compares the due date with this value and FGrava stores it as issue, entry and movement
// date, so it must not change between the two calls.
QDate TImportaFolhaPagtoBO::dataMovimento() const
{
  if (m_dataMovimento.isValid()) return m_dataMovimento;
  const QDate d = QDate::fromString(DataMovAtual.trimmed(), kFpMesmoFormato);
  return d.isValid() ? d : QDate::currentDate();
}

QString TImportaFolhaPagtoBO::usuario() const { return m_usuario.isEmpty() ? UsuarioAtual : m_usuario; }

// Positions are fixed: for "03/2024", left(2) gives "03" and mid(5, 2) gives "24", so the prefix
// "FP" makes "FP0324". A month typed as "3/2024" would shift the positions and give a wrong code.
QString TImportaFolhaPagtoBO::FCodDocto(const QString& prefixo, const QString& mesRef)
{
  return prefixo.trimmed() + mesRef.left(2) + mesRef.mid(5, 2);
}

QString TImportaFolhaPagtoBO::FTextoValor(double valor)
{
  return FFormataValor(QStringLiteral("###,###,##0.00"), FArredonda(valor, 2)).trimmed().remove('.');
}

// "123.456.789-09" becomes "12345678909". It is used on cash accounts too, so "1.01.001" becomes
// "101001".
QString TImportaFolhaPagtoBO::FRetiraMascara(const QString& texto)
{
  QString r = texto;
  for (QChar c : {QChar('/'), QChar('.'), QChar(','), QChar('-'), QChar('_'), QChar(' ')}) r.remove(c);
  return r.trimmed();
}

// Values are bound by position to parameters named P0, P1 and so on, so the SQL must use those
// names in the order of the list.
bool TImportaFolhaPagtoBO::existe(const QString& sql, const QStringList& valores)
{
  TConsulta q(m_conexao);
  q.setSQL(sql);
  for (int i = 0; i < valores.size(); ++i) q.ParamByName(QStringLiteral("P%1").arg(i)).setAsString(valores[i]);
  q.Open();
  return !q.IsEmpty();
}

QList<TRegistroFolha> TImportaFolhaPagtoBO::FPrepara(const TPlanilhaLida& p, const TParametrosFolha& par,
                                                     const QString& filial, const QString& mesRef, const QString& dtVenc)
{
  const int colCpf = TLeitorPlanilha::FNumeroColuna(par.ColunaCpf);
  const int colValor = TLeitorPlanilha::FNumeroColuna(par.ColunaValor);
  const QString configure = QStringLiteral("Favor configurar os parametros da importação.");
  // Zero is tested apart because it is below any last column and would pass the first comparison.
  if (p.ultimaColuna() < colCpf || colCpf == 0)
    throw EErro(QStringLiteral("A planilha selecionada não possui a coluna configurada para CPF do fornecedor. ") + configure);
  if (p.ultimaColuna() < colValor || colValor == 0)
    throw EErro(QStringLiteral("A planilha selecionada não possui a coluna configurada para valor do pagamento. ") + configure);
  bool ok = false;
  // The row number counts from 1 and is the first one read: with "2", row 1 is skipped as a
  // heading. Text that is not a whole number leaves ok false and is refused like a zero.
  const int primeira = par.LinhaDados.trimmed().toInt(&ok);
  if (!ok || primeira < 1)
    throw EErro(QStringLiteral("O parametro que define em qual linha inicia a importação dos dados da planilha não foi "
                               "configurado. ") + configure);
  const bool ccFilial = par.CentroCustoIgualFilial.trimmed().toUpper() == QLatin1String("S");
  // A two-character branch such as "01" gives "0000001", seven characters, the longest cost centre
  // FValida accepts. It is looked up once here, so that a missing one stops the import before any
  // row is prepared.
  const QString centro = QStringLiteral("00000") + filial;
  if (ccFilial && !existe(QStringLiteral("SELECT CENTROCUSTO FROM CENTROCUSTO WHERE CENTROCUSTO = :P0"), {centro}))
    throw EErro(QStringLiteral("O centro de custo \"00000") + filial + QStringLiteral("\" nao existe.") + configure);

  QList<TRegistroFolha> r;
  TConsulta forn(m_conexao);
  // The statement is set once and run again for each row with another CPF.
  forn.setSQL(QStringLiteral("SELECT FIRST 1 CODFORNEC, NOME, NOMEFANTASIA, CONTACX FROM FORNECE WHERE CGCCPF = :Cpf"));
  for (int l = primeira; l <= p.ultimaLinha(); ++l) {
    const QString cpfCelula = p.celula(l, colCpf);
    // Rows without a CPF, such as blank lines or totals, are skipped and do not end the reading.
    if (cpfCelula.trimmed().isEmpty()) continue;
    TRegistroFolha f;
    f.Filial = filial;
    f.TipoDocto = par.TipoDocto;
    f.Operacao = par.Operacao;
    f.CodDocto = FCodDocto(par.CodDocto, mesRef);
    const QString cpf = FRetiraMascara(cpfCelula);
    // A CGCCPF is 14 characters at most: a longer text matches no supplier.
    if (cpf.size() <= 14) {
      forn.ParamByName(QStringLiteral("Cpf")).setAsString(cpf);
      forn.Open();
    } else {
      // Closing drops the supplier found for the previous row, which would otherwise be taken for
      // this one; Active() is then false and the row is marked as not found.
      forn.Close();
    }
    f.Encontrado = forn.Active() && !forn.IsEmpty();
    if (f.Encontrado) {
      f.CodFornec = fpCampo(forn, "CODFORNEC");
      f.NomeFornec = fpCampo(forn, "NOME");
      f.Cpf = cpfCelula;
      // The supplier's own cash account comes before the one in the settings, which serves only
      // when the supplier has none.
      const QString conta = FRetiraMascara(fpCampo(forn, "CONTACX"));
      f.ContaCaixa = conta.isEmpty() ? FRetiraMascara(par.ContaCaixa) : conta;
    } else {
      f.CodFornec = f.NomeFornec = f.ContaCaixa = QStringLiteral("??");
      f.Cpf = QStringLiteral("Fornecedor \"") + cpfCelula + QStringLiteral("\" não encontrado");
    }
    double valor = 0;
    // An amount that cannot be read becomes "0,00" and not an error here; FValida then refuses the
    // row because the value is zero.
    if (!TImportaDocumentosPagarBO::FNumero(p.celula(l, colValor), valor)) valor = 0;
    f.Valor = FTextoValor(valor);
    f.MesRef = mesRef;
    f.DtVenc = dtVenc;
    // FGrava has these three codes as literals in its SQL and does not read them from the record,
    // so a change here must be made there as well.
    f.Banco = QStringLiteral("99");
    f.Carteira = QStringLiteral("999");
    f.Moeda = QStringLiteral("01");
    f.CentroCusto = ccFilial ? centro : QString();
    f.Historico = QStringLiteral("REF FOLHA DE PAGAMENTO MÊS \"") + mesRef + '"';
    r << f;
  }
  return r;
}

// Each field is tested in a chain that stops at its first fault, giving at most one reason per
// field, but all fields are tested whatever the others gave. Blank and length tests come before
// the lookup, so overlong text is not sent to the database.
QString TImportaFolhaPagtoBO::FValida(const TRegistroFolha& r)
{
  QString m;
  const QString a = r.Filial.trimmed(), b = r.Operacao.trimmed(), c = r.TipoDocto.trimmed(), d = r.CodFornec.trimmed();
  if (a.isEmpty()) m += QStringLiteral("Código empresa está em branco; ");
  else if (a.size() > 2) m += QStringLiteral("Código empresa possui mais de 2 caracteres; ");
  else if (!existe(QStringLiteral("SELECT CODEMPRESA FROM FILIAIS WHERE CODEMPRESA = :P0"), {a}))
    m += QStringLiteral("Código empresa inválido ou não encontrado; ");
  const QString cfg = QStringLiteral(", favor configurar os parametros da imortação; ");
  if (b.isEmpty()) m += QStringLiteral("Código tipo operação está em branco") + cfg;
  else if (b.size() > 3) m += QStringLiteral("Código tipo operação possui mais de 3 caracteres") + cfg;
  else if (!existe(QStringLiteral("SELECT CODOPER FROM CDOPERC WHERE CODOPER = :P0 AND TPOPERACAO = '5'"), {b}))
    m += QStringLiteral("Código tipo operação inválido ou não encontrado") + cfg;
  if (c.isEmpty()) m += QStringLiteral("Tipo documento está em branco; ");
  else if (c.size() > 2) m += QStringLiteral("Tipo documento possui mais de 2 caracteres; ");
  else if (!existe(QStringLiteral("SELECT TIPODOCTO FROM TIPODOC WHERE TIPODOCTO = :P0"), {c}))
    m += QStringLiteral("Tipo documento inválido ou não encontrado; ");
  if (d.isEmpty()) m += QStringLiteral("Fornecedor está em branco; ");
  else if (d.size() > 6) m += QStringLiteral("Fornecedor possui mais de 6 caracteres; ");
  else if (!existe(QStringLiteral("SELECT CODFORNEC FROM FORNECE WHERE CODFORNEC = :P0"), {d}))
    m += QStringLiteral("fornecedor inválido ou não encontrado; ");
  QDate venc;
  // An unfilled date mask, "  /  /    ", trims to "/  /" and is reported as blank, not as invalid.
  // A due date equal to the movement date passes.
  if (!TImportaDocumentosPagarBO::FData(r.DtVenc, venc))
    m += r.DtVenc.trimmed().isEmpty() || r.DtVenc.trimmed() == QLatin1String("/  /")
           ? QStringLiteral("Data vencimento está em branco; ")
           : QStringLiteral("Data vencimento inválida; ");
  else if (venc < dataMovimento())
    m += QStringLiteral("Data vencimento não pode ser menor que data emissão; ");
  if (r.Moeda.trimmed().size() > 2 ||
      !existe(QStringLiteral("SELECT CODMOEDA FROM IDENMOE WHERE CODMOEDA = :P0"), {r.Moeda.trimmed()}))
    m += QStringLiteral("Moeda inválida ou não encontrada; ");
  double valor = 0;
  // The text comes from FTextoValor, so zero here stands both for a real zero and for a cell that
  // was not a number.
  TImportaDocumentosPagarBO::FNumero(r.Valor, valor);
  if (valor < 0) m += QStringLiteral("Valor não pode ser menor do que zero; ");
  else if (valor == 0) m += QStringLiteral("Valor não pode ser zero; ");
  const QString conta = r.ContaCaixa.trimmed();
  // An empty cash account passes, as does an empty cost centre below; only filled ones are
  // measured and looked up.
  if (!conta.isEmpty()) {
    if (conta.size() > 7) m += QStringLiteral("Conta Caixa possui mais de 7 caracteres; ");
    else if (!existe(QStringLiteral("SELECT CONTACX FROM PCONTAS WHERE CONTACX = :P0"), {conta}))
      m += QStringLiteral("Conta Caixa inválida ou não encontrada,Operação exige conta caixa, que não foi parametrizada; ");
  }
  const QString centro = r.CentroCusto.trimmed();
  if (!centro.isEmpty()) {
    if (centro.size() > 7) m += QStringLiteral("Centro de Custos possui mais de 7 caracteres; ");
    else if (!existe(QStringLiteral("SELECT CENTROCUSTO FROM CENTROCUSTO WHERE CENTROCUSTO = :P0"), {centro}))
      m += QStringLiteral("Centro de Custos inválido ou não encontrado; ");
  }
  return fpFimMotivo(m);
}

void TImportaFolhaPagtoBO::FGrava(const TRegistroFolha& r)
{
  // Drawn for every row written, a rewrite included (which keeps its own number).
  const QString numOrd = TNumeracaoMovimento::FProximoNumOrd(m_conexao);
  double valor = 0;
  TImportaDocumentosPagarBO::FNumero(r.Valor, valor);
  QDate venc;
  // The results of both parses are not tested, which relies on FValida having accepted the same
  // texts.
  TImportaDocumentosPagarBO::FData(r.DtVenc, venc);
  const QDate mov = dataMovimento();
  // Binds the four columns that identify a payable, shared by DOCUPAG and MOVIPAG.
  const auto chave = [&](TConsulta& q) {
    q.ParamByName(QStringLiteral("CodEmpresa")).setAsString(r.Filial.trimmed());
    q.ParamByName(QStringLiteral("TipoDocto")).setAsString(r.TipoDocto.trimmed());
    q.ParamByName(QStringLiteral("CodDocto")).setAsString(r.CodDocto.trimmed());
    q.ParamByName(QStringLiteral("CodFornec")).setAsString(r.CodFornec.trimmed());
  };
  // Binds the key and the five values common to both inserts and both updates. Each of those
  // statements names all nine parameters; what differs between them is bound after the call.
  const auto valores = [&](TConsulta& q) {
    chave(q);
    q.ParamByName(QStringLiteral("Valor")).setAsFloat(FArredonda(valor, 2));
    q.ParamByName(QStringLiteral("DtMov")).setAsDateTime(mov.startOfDay());
    q.ParamByName(QStringLiteral("DtVenc")).setAsDateTime(venc.startOfDay());
    q.ParamByName(QStringLiteral("ContaCxa")).setAsString(r.ContaCaixa.trimmed());
    q.ParamByName(QStringLiteral("CodOper")).setAsString(r.Operacao.trimmed());
  };
  // Raised before the try block, so that the rollback below cannot undo a transaction that belongs
  // to the caller.
  if (m_conexao->emTransacao())
    throw EErro(QStringLiteral("Não foi possível iniciar a transação. Já existe uma transação em andamento."));
  m_conexao->iniciarTransacao(TTransactionDesc{1});
  try {
    // The payable of this branch, document and supplier, held until the commit.
    TConsulta achado(m_conexao);
    // The document type is left out of the condition on purpose of the test below: a payable with
    // the same code under another type is found and refused, not doubled by an insert.
    achado.setSQL(QStringLiteral("SELECT TIPODOCTO, SITUACAO, NUMORD FROM DOCUPAG WHERE CODEMPRESA = :CodEmpresa "
                                 "AND CODDOCTO = :CodDocto AND CODFORNEC = :CodFornec WITH LOCK"));
    achado.ParamByName(QStringLiteral("CodEmpresa")).setAsString(r.Filial.trimmed());
    achado.ParamByName(QStringLiteral("CodDocto")).setAsString(r.CodDocto.trimmed());
    achado.ParamByName(QStringLiteral("CodFornec")).setAsString(r.CodFornec.trimmed());
    achado.Open();
    if (achado.IsEmpty()) {
      TConsulta q(m_conexao);
      q.setSQL(QStringLiteral(
        "INSERT INTO DOCUPAG (CODEMPRESA, TIPODOCTO, CODDOCTO, CODFORNEC, NUMORD, CODMOEDA, VALORDOCTO, VALORDESC, "
        "VALORPAGO, JUROSMULTA, DT_EMISSAO, DT_VENCIMENTO, SITUACAO, SIST_MANU, CONTACXA, HISTORICO, CODBCOPGTO, CODCART, "
        "CODOPER, ORDEM, DT_ENTRADA, CENTROCUSTO, DOCTORECEBIDO, ANOTACOES) VALUES (:CodEmpresa, :TipoDocto, :CodDocto, "
        ":CodFornec, :NumOrd, '01', :Valor, 0, 0, 0, :DtMov, :DtVenc, '1', 'M', :ContaCxa, :Historico, '99', '999', "
        ":CodOper, '1', :DtMov, :CentroCusto, 'N', '')"));
      valores(q);
      q.ParamByName(QStringLiteral("NumOrd")).setAsString(numOrd);
      q.ParamByName(QStringLiteral("Historico")).setAsString(r.Historico);
      q.ParamByName(QStringLiteral("CentroCusto")).setAsString(r.CentroCusto.trimmed());
      q.ExecSQL();
      // The entry carries the same NUMORD as the payable. A later rewrite depends on that link to
      // tell the entry from other movements.
      q.setSQL(QStringLiteral(
        "INSERT INTO MOVIPAG (CODEMPRESA, TIPODOCTO, CODDOCTO, CODFORNEC, NUMORD, TIPOMOV, DT_MOVIMENTO, DT_VENCIMENTO, "
        "VALORDESC, VALORMOV, JUROSMULTA, NUMDOCPGTO, CODBANCOPGTO, CODAGENPGTO, CONTAPGTO, NOMEBANCOPGTO, SIST_MANU, "
        "CONTACXA, USUARIO, DATAHORA, CODOPER, CODFORMAPGTO, ESTORNADO, ORDEMLIQPAGAR, OBSERVACAO) VALUES (:CodEmpresa, "
        ":TipoDocto, :CodDocto, :CodFornec, :NumOrd, '1', :DtMov, :DtVenc, 0, :Valor, 0, '', '99', '', '', '', 'M', "
        ":ContaCxa, :Usuario, :DataHora, :CodOper, '', 'N', 0, '')"));
      valores(q);
      q.ParamByName(QStringLiteral("NumOrd")).setAsString(numOrd);
      q.ParamByName(QStringLiteral("Usuario")).setAsString(usuario().left(10));
      // This is the movement date and not the clock: 5 March 2024 is stored as "050324".
      q.ParamByName(QStringLiteral("DataHora")).setAsString(mov.toString(QStringLiteral("ddMMyy")));
      q.ExecSQL();
    } else {
      const QString tipo = achado.FieldByName(QStringLiteral("TIPODOCTO")).AsString().trimmed();
      const QString situacao = achado.FieldByName(QStringLiteral("SITUACAO")).AsString().trimmed();
      const QString numOrdDoc = achado.FieldByName(QStringLiteral("NUMORD")).AsString().trimmed();
      if (tipo != r.TipoDocto.trimmed())
        throw ERecusaFolha(QStringLiteral("Documento já existe com o tipo ") + tipo + QStringLiteral(" e não foi regravado."));
      if (situacao != QLatin1String("1"))
        throw ERecusaFolha(QStringLiteral("Documento já existe e não está em aberto; não foi regravado."));
      TConsulta outros(m_conexao);
      // Counts everything except the entry that bears the payable's number. An entry alone gives 0
      // and may be rewritten; an entry with a liquidation gives 1 and is refused, as is a second
      // "1" movement under another number.
      outros.setSQL(QStringLiteral("SELECT COUNT(*) FROM MOVIPAG WHERE CODEMPRESA = :CodEmpresa AND TIPODOCTO = :TipoDocto "
                                   "AND CODDOCTO = :CodDocto AND CODFORNEC = :CodFornec AND NOT (TIPOMOV = '1' AND NUMORD = :NumOrd)"));
      chave(outros);
      outros.ParamByName(QStringLiteral("NumOrd")).setAsString(numOrdDoc);
      outros.Open();
      if (outros.Fields(0).AsInteger() > 0)
        throw ERecusaFolha(QStringLiteral("Documento já possui movimentação além da entrada; não foi regravado."));
      TConsulta q(m_conexao);
      // NUMORD and ANOTACOES are not in the list, so the payable keeps its number and its notes.
      q.setSQL(QStringLiteral(
        "UPDATE DOCUPAG SET CODMOEDA = '01', VALORDOCTO = :Valor, VALORDESC = 0, VALORPAGO = 0, JUROSMULTA = 0, "
        "DT_EMISSAO = :DtMov, DT_VENCIMENTO = :DtVenc, SITUACAO = '1', SIST_MANU = 'M', CONTACXA = :ContaCxa, "
        "HISTORICO = :Historico, CODBCOPGTO = '99', CODCART = '999', CODOPER = :CodOper, ORDEM = '1', DT_ENTRADA = :DtMov, "
        "CENTROCUSTO = :CentroCusto, DOCTORECEBIDO = 'N' WHERE CODEMPRESA = :CodEmpresa AND TIPODOCTO = :TipoDocto "
        "AND CODDOCTO = :CodDocto AND CODFORNEC = :CodFornec AND SITUACAO = '1'"));
      valores(q);
      q.ParamByName(QStringLiteral("Historico")).setAsString(r.Historico);
      q.ParamByName(QStringLiteral("CentroCusto")).setAsString(r.CentroCusto.trimmed());
      q.ExecSQL();
      // The update repeats the open condition, and any count but one is a refusal that rolls the
      // row back.
      if (q.RowsAffected() != 1)
        throw ERecusaFolha(QStringLiteral("Documento já existe e não está em aberto; não foi regravado."));
      q.setSQL(QStringLiteral(
        "UPDATE MOVIPAG SET DT_MOVIMENTO = :DtMov, DT_VENCIMENTO = :DtVenc, VALORDESC = 0, VALORMOV = :Valor, "
        "JUROSMULTA = 0, NUMDOCPGTO = '', CODBANCOPGTO = '99', CODAGENPGTO = '', CONTAPGTO = '', NOMEBANCOPGTO = '', "
        "SIST_MANU = 'M', CONTACXA = :ContaCxa, USUARIO = :Usuario, DATAHORA = :DataHora, CODOPER = :CodOper, "
        "CODFORMAPGTO = '', ESTORNADO = 'N', ORDEMLIQPAGAR = 0, OBSERVACAO = '' WHERE CODEMPRESA = :CodEmpresa "
        "AND TIPODOCTO = :TipoDocto AND CODDOCTO = :CodDocto AND CODFORNEC = :CodFornec AND TIPOMOV = '1' "
        "AND NUMORD = :NumOrd"));
      valores(q);
      q.ParamByName(QStringLiteral("Usuario")).setAsString(usuario().left(10));
      q.ParamByName(QStringLiteral("DataHora")).setAsString(mov.toString(QStringLiteral("ddMMyy")));
      // The stored number is used, not the one drawn at the start, which no movement of this
      // payable has. If no entry matches, the refusal below also undoes the update of DOCUPAG.
      q.ParamByName(QStringLiteral("NumOrd")).setAsString(numOrdDoc);
      q.ExecSQL();
      if (q.RowsAffected() != 1)
        throw ERecusaFolha(QStringLiteral("Documento já existe sem o seu movimento de entrada; não foi regravado."));
    }
    m_conexao->confirmar();
  } catch (...) {
    // Refusals and failures, a failed commit included, all pass here. An error in the rollback is
    // swallowed so that the rethrow carries the first exception with its type, letting the caller
    // tell ERecusaFolha from other errors.
    try {
      m_conexao->cancelar();
    } catch (...) {
    }
    throw;
  }
}

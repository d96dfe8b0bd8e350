/*
 * Sets up, on one connection, six cached datasets for the payables tables and a group of plain
 * queries used for lookups and parameters. The definicao functions give each dataset its table,
 * columns and key, from which TConjuntoCache builds its statements. The constructor opens only the
 * two parameter queries; the rest wait for a caller. Callers post into the datasets, run
 * AplicarAtualizacoes inside their transaction, commit, and then run ConfirmarAtualizacoes on the
 * same datasets.
 */
#include "finance/modulos/UDmPag.h"
#include "core/bd/UConexoesPrograma.h"
#include "core/bd/UConsulta.h"
#include "finance/contabil/UContabilizacaoPagar.h"

namespace {

// The names become SQL text, parameter names and map keys, so the blank after each comma must go:
// "CODBANCO, CODAGEN" gives CODBANCO and CODAGEN, where an untrimmed name would build the
// parameter ": CODAGEN".
QStringList dmPagColunas(const char* lista)
{
  QStringList r;
  for (const QString& c : QString::fromLatin1(lista).split(QLatin1Char(','))) r << c.trimmed();
  return r;
}

// With colunasAlteracao left empty, a modify sets the whole insert list, key columns included; a
// changed key works because the WHERE uses the old one. A column the SELECT reads but `colunas`
// lacks is never written.
TDefinicaoCache definicaoDocuPag()
{
  TDefinicaoCache d;
  d.nome = QStringLiteral("DocuPag");
  d.tabela = QStringLiteral("DOCUPAG");
  d.sql = QStringLiteral("Select * From DocuPag");
  d.colunas = dmPagColunas("CODEMPRESA, TIPODOCTO, CODDOCTO, CODFORNEC, CODMOEDA, VALORDOCTO, VALORDESC, VALORPAGO, "
                        "JUROSMULTA, JUROSMULTABO, DT_EMISSAO, DT_VENCIMENTO, SITUACAO, SIST_MANU, CONTACXA, EMITIUAP, "
                        "NUMEROAP, TIPOCONTABIL, HISTORICO, CODBCOPGTO, CODCART, CODOPER, NUMORD, ORDEM, DT_ENTRADA, "
                        "DT_VENCINI, DATATESTE, CENTROCUSTO, ANOTACOES, CODPROJ");
  d.chave = dmPagColunas("CODEMPRESA, TIPODOCTO, CODDOCTO, CODFORNEC");
  d.avisaFalhaAplicacao = false;
  return d;
}

TDefinicaoCache definicaoMoviPag()
{
  TDefinicaoCache d;
  d.nome = QStringLiteral("MoviPag");
  d.tabela = QStringLiteral("MOVIPAG");
  d.sql = QStringLiteral("Select * From MoviPag");
  d.colunas = dmPagColunas("CODEMPRESA, TIPODOCTO, CODDOCTO, CODFORNEC, NUMORD, TIPOMOV, DT_MOVIMENTO, DT_VENCIMENTO, "
                        "VALORDESC, VALORMOV, JUROSMULTA, NUMDOCPGTO, CODBANCOPGTO, CODAGENPGTO, CONTAPGTO, "
                        "NOMEBANCOPGTO, SIST_MANU, CONTACXA, USUARIO, DATAHORA, CODOPER, CODFORMAPGTO, ESTORNADO, "
                        "OBSERVACAO, NUMORD2, ORDEMLIQPAGAR");
  // One document can have several movements, so NUMORD and TIPOMOV join the document's four key
  // columns; without them a modify or delete would also touch its other movements.
  d.chave = dmPagColunas("CODEMPRESA, TIPODOCTO, CODDOCTO, CODFORNEC, NUMORD, TIPOMOV");
  d.avisaFalhaAplicacao = false;
  return d;
}

TDefinicaoCache definicaoMoviMen()
{
  TDefinicaoCache d;
  d.nome = QStringLiteral("MoviMen");
  d.tabela = QStringLiteral("MOVIMEN");
  d.sql = QStringLiteral("Select * From MoviMen");
  d.colunas = dmPagColunas("NUMORD, CODEMPRESA, CONTACX, DT_MOVIMENTO, HISTORICO, VALORMOV, DC, NUMDOCORIG, LANCAVULSO, "
                        "CODEMPRESADESPESA, SIMULADO, CENTROCUSTO, USUARIO");
  // NUMORD alone has to identify a row, as the modify and the delete look for nothing else.
  d.chave = dmPagColunas("NUMORD");
  return d;
}

TDefinicaoCache definicaoPreData()
{
  TDefinicaoCache d;
  d.nome = QStringLiteral("PreData");
  d.tabela = QStringLiteral("PREDATA");
  d.sql = QStringLiteral("Select * From PreData");
  d.colunas = dmPagColunas("CODEMPRESA, CODBANCO, CODAGEN, CONTA, NUMCHEQUE, DT_EMISSAO, DT_ENTRADA, VLRCHEQUE, HISTORICO, "
                        "LANCADO, CODMOEDA, NUMORD, CHDEVOLVIDO, CGCCPF, CODFORNEC, NUMLIQLOTEPAGAR");
  d.chave = dmPagColunas("CODEMPRESA, CODBANCO, CODAGEN, CONTA, NUMCHEQUE");
  return d;
}

TDefinicaoCache definicaoChEmiti()
{
  TDefinicaoCache d;
  d.nome = QStringLiteral("ChEmiti");
  d.tabela = QStringLiteral("CHEMITI");
  d.sql = QStringLiteral("Select * From ChEmiti");
  d.colunas = dmPagColunas("CODEMPRESA, CODBANCO, CODAGEN, CONTA, NUMORD, NUMCHEQUE, DT_EMISSAO, CODFORNEC, NOMINAL, "
                        "VALORCHEQUE, EMITIDO, GERARBANCO, HISTORICO");
  d.chave = dmPagColunas("CODEMPRESA, CODBANCO, CODAGEN, CONTA, NUMORD, NUMCHEQUE");
  return d;
}

// The delete condition compares the origin as read. Read as "02", the row is deleted while it
// still holds "02" or null; if it now holds "03", no row is affected and executar raises. An
// origin read as null matches only a null one.
TDefinicaoCache definicaoMoviBan()
{
  TDefinicaoCache d;
  d.nome = QStringLiteral("MoviBan");
  d.tabela = QStringLiteral("MOVIBAN");
  // The first four conditions are exact and the last four are LIKE patterns, so AbrirMoviBan can
  // leave one of these open with "%".
  d.sql = QStringLiteral("Select * from MoviBan\n"
                         "Where CodEmpresa = :CodEmpresa\n"
                         "And     CodBanco = :CodBanco\n"
                         "And     CodAgen = :CodAgen\n"
                         "And     Conta = :Conta\n"
                         "And     DataMov like :DataMov\n"
                         "And     NumOrd like :NumOrd\n"
                         "And     TipoLanc like :TipoLanc\n"
                         "And     NumDoc like :NumDoc");
  d.colunas = dmPagColunas("CODEMPRESA, CODBANCO, CODAGEN, CONTA, DATAMOV, NUMORD, TIPOLANC, NUMDOC, DC, VALORMOV, "
                        "VLRSALDO, VLRSALDOCONCILIADO, CONCILIADO, LANCAVULSO, CODMOEDA, CC, NUMBORD, NUMORD2, "
                        "CTCONTAB, HISTORICO, DATAHORA, NUMDOCORIG, CENTROCUSTO, CODEMPRESAORIGEM, ROTINADEORIGEM");
  d.colunasAlteracao = d.colunas;
  // Only the insert writes the origin, so a modify cannot change the branch that the delete
  // condition checks.
  d.colunasAlteracao.removeAll(QStringLiteral("CODEMPRESAORIGEM"));
  d.chave = dmPagColunas("CODEMPRESA, CODBANCO, CODAGEN, CONTA, DATAMOV, NUMORD");
  // A movement that another branch's routine wrote is removed only by its key and origin as read.
  d.condicaoExclusao =
    QStringLiteral("(CODEMPRESAORIGEM IS NULL OR CODEMPRESAORIGEM = :OLD_CODEMPRESAORIGEM)");
  // A failed applying returns MoviBan to the rows as read, so its changes must be posted again
  // before another try.
  d.descartaAoFalhar = true;
  return d;
}

std::unique_ptr<TConsulta> dmPagTabela(TConexaoBanco* c, const QString& sql)
{
  auto q = std::make_unique<TConsulta>(c);
  q->setSQL(sql);
  return q;
}

} // namespace

TDmPag::TDmPag(TConexaoBanco* conexao)
  : m_conexao(conexao ? conexao : TConexoesPrograma::get()->DbOrvalis()),
    m_docuPag(std::make_unique<TConjuntoCache>(m_conexao, definicaoDocuPag())),
    m_moviPag(std::make_unique<TConjuntoCache>(m_conexao, definicaoMoviPag())),
    m_moviMen(std::make_unique<TConjuntoCache>(m_conexao, definicaoMoviMen())),
    m_preData(std::make_unique<TConjuntoCache>(m_conexao, definicaoPreData())),
    m_chEmiti(std::make_unique<TConjuntoCache>(m_conexao, definicaoChEmiti())),
    m_moviBan(std::make_unique<TConjuntoCache>(m_conexao, definicaoMoviBan())),
    m_paraPag(std::make_unique<TConsulta>(m_conexao)), m_paraCad(std::make_unique<TConsulta>(m_conexao)),
    m_compFornece(std::make_unique<TConsulta>(m_conexao))
{
  m_paraPag->setSQL(QStringLiteral("Select * From ParaPag"));
  m_paraPag->Open();
  m_paraCad->setSQL(QStringLiteral("Select * From ParaCad"));
  m_paraCad->Open();
  const TCampo* usarInteg = m_paraCad->FindField(QStringLiteral("USARINTEG"));
  // An empty table or a missing column counts as off. The pointer from FindField is tested before
  // AsString because it is null when the column is not there.
  m_mvIntegAtivo = !m_paraCad->IsEmpty() && usarInteg && usarInteg->AsString().trimmed() == QLatin1String("S");
  m_compFornece->setSQL(QStringLiteral("SELECT * FROM COMPFORNECE\n"
                                       "WHERE (CODEMPRESA = :PCODEMPRESA)\n"
                                       "AND   (CODFORNEC = :PCODFORNEC)"));
  m_idenMoe = dmPagTabela(m_conexao, QStringLiteral("Select * From IdenMoe Order By Descricao"));
  m_tipoDoc = dmPagTabela(m_conexao, QStringLiteral("Select * From TipoDoc"));
  m_histPad = dmPagTabela(m_conexao, QStringLiteral("Select * From HistPad"));
  // Seven underscores match codes of exactly seven characters, so shorter and longer accounts stay
  // out of the list.
  m_pContas = dmPagTabela(m_conexao, QStringLiteral("Select ContaCx, Descricao, DC, confrelgeralsaldo\n"
                                                    "From PContas\n"
                                                    "Where PContas.ContaCx Like '_______' And\n"
                                                    "      PContas.DC = 'D'\n"
                                                    "Order By Descricao"));
  m_cdOperC = dmPagTabela(m_conexao, QStringLiteral("Select * From CdOperC"));
  m_filiais = dmPagTabela(m_conexao, QStringLiteral("Select * From Filiais"));
  m_bancos = dmPagTabela(m_conexao, QStringLiteral("Select * From Bancos Order By NomeBanco"));
  m_agencia = dmPagTabela(m_conexao, QStringLiteral("Select * From Agencia Order By NomeAgen"));
  m_contas = dmPagTabela(m_conexao, QStringLiteral("Select * From Contas Order By Conta"));
  m_forPgto = dmPagTabela(m_conexao, QStringLiteral("Select * From ForPgto Order By DescForma"));
  m_carteir = dmPagTabela(m_conexao, QStringLiteral("Select * From Carteir"));
  m_centroCusto = dmPagTabela(m_conexao, QStringLiteral("Select * From CentroCusto Order By Descricao"));
  m_qFornece = dmPagTabela(m_conexao, QStringLiteral("Select * From Fornece\nWhere CodFornec = :PCodFornec"));
}

// Changes still cached in MoviBan are dropped here, not written.
TDmPag::~TDmPag() { m_moviBan->Fechar(); }

bool TDmPag::FLocalizaCompFornece(const QString& codEmpresa, const QString& codFornec)
{
  m_compFornece->Close();
  m_compFornece->ParamByName(QStringLiteral("PCODEMPRESA")).setAsString(codEmpresa);
  m_compFornece->ParamByName(QStringLiteral("PCODFORNEC")).setAsString(codFornec);
  m_compFornece->Open();
  return !m_compFornece->IsEmpty();
}

void TDmPag::LigaComplementoContabil(TMovimentoContabilPagar& movimento)
{
  // The pointer and the lambda both lead back to this module, so it must outlive their use by the
  // movement. They share one query: each call of LocalizaComplemento replaces the row seen through
  // ComplementoModulo.
  movimento.ComplementoModulo = m_compFornece.get();
  movimento.LocalizaComplemento = [this](const QString& codEmpresa, const QString& codFornec) {
    return FLocalizaCompFornece(codEmpresa, codFornec);
  };
}

// Opening discards whatever MoviBan had cached, so pending changes must be applied and committed
// first. The last three arguments are used as LIKE patterns; "%" stands for any value.
void TDmPag::AbrirMoviBan(const QString& codEmpresa, const QString& codBanco, const QString& codAgen,
                          const QString& conta, const QDate& dataMov, const QString& numOrd, const QString& tipoLanc,
                          const QString& numDoc)
{
  // The date is matched as the database writes a date as text: "01-MAY-2024", then the time when there is one.
  static const char* const meses[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                      "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
  // Day 5 of month 5 takes meses[4] and gives "05-MAY-", the four-digit year and a % that accepts
  // a time after it. Month names from the user's locale might not match. An invalid date gives
  // "%", which accepts any date; the test also keeps its month 0 from indexing the array at -1.
  const QString padraoData = dataMov.isValid() ? QStringLiteral("%1-%2-%3%")
                                                   .arg(dataMov.day(), 2, 10, QLatin1Char('0'))
                                                   .arg(QLatin1String(meses[dataMov.month() - 1]))
                                                   .arg(dataMov.year(), 4, 10, QLatin1Char('0'))
                                               : QStringLiteral("%");
  m_moviBan->Abrir({{QStringLiteral("CodEmpresa"), codEmpresa},
                    {QStringLiteral("CodBanco"), codBanco},
                    {QStringLiteral("CodAgen"), codAgen},
                    {QStringLiteral("Conta"), conta},
                    {QStringLiteral("DataMov"), padraoData},
                    {QStringLiteral("NumOrd"), numOrd},
                    {QStringLiteral("TipoLanc"), tipoLanc},
                    {QStringLiteral("NumDoc"), numDoc}});
}

// Writes in the order given. The first failure ends the loop: datasets already written keep their
// caches, so after a rollback the same list can be applied again, except for changes that a failed
// MoviBan has discarded.
void TDmPag::AplicarAtualizacoes(std::initializer_list<TConjuntoCache*> conjuntos)
{
  for (TConjuntoCache* c : conjuntos) c->AplicarAtualizacoes();
}

// Meant for the datasets that were applied and committed: one left out would write its changes
// again at the next applying.
void TDmPag::ConfirmarAtualizacoes(std::initializer_list<TConjuntoCache*> conjuntos)
{
  for (TConjuntoCache* c : conjuntos) c->ConfirmarAtualizacoes();
}

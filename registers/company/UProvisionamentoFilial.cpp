/*
 * Prepares and removes the database objects and rows that go with a branch: generators,
 * parameters, product complements, benefit codes, the PARAMECF row and the DAV report models.
 * PAposIncluir, PAposAlterar and PAntesExcluir are the sequences for an inclusion, an alteration
 * and a deletion, and the other methods are their steps. All of them work on m_conexao, so a step
 * sees what earlier ones wrote. Most steps first look for what exists and add only what is
 * missing. A failure normally leaves as an exception, but one on PARAMECF is only added to
 * m_avisos and the sequence goes on.
 */
#include "registers/company/UProvisionamentoFilial.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConsulta.h"
#include "core/funcoes/UTexto.h"
#include "params/UParaDivEmp.h"
#include "params/UParamecfDao.h"
#include "params/UParametrosBO.h"
#include "registers/fiscal/UCodigoBeneficioController.h"
#include "schema/UGenPDV.h"
#include <QRegularExpression>

namespace provisionamentofilial {

// Creation and deletion both walk this list, so a name changed here is no longer dropped for
// branches that already have it. Branch "01" gets GenOrc01, GENPDV01, GEN_DAV01, GENPREVENDA01 and
// Gen_CodVendaComanda01. A prefix may hold only letters and underscores, or pvf_ValidaNomeGerador
// refuses the name.
QStringList FGeradoresFilial(const QString& codEmpresa)
{
  return {QStringLiteral("GenOrc") + codEmpresa, QStringLiteral("GENPDV") + codEmpresa,
          QStringLiteral("GEN_DAV") + codEmpresa, FGeradorPreVenda(codEmpresa),
          QStringLiteral("Gen_CodVendaComanda") + codEmpresa};
}

// Kept apart from the list because PAposAlterar creates this generator alone.
QString FGeradorPreVenda(const QString& codEmpresa) { return QStringLiteral("GENPREVENDA") + codEmpresa; }

// Each entry gives key, starting value, type, panel and caption. The state changes three of them:
// for "PE" the two ENVIARDADOS_STRET keys start at "0" instead of "1", and for "RS"
// EMITE_NF_PAGTO_ELETRONICO starts at "1" instead of "0". These are starting values only:
// PGravaParametrosFilial skips a key the branch already has, and an alteration of the branch does
// not come through here.
QList<TChaveFilial> FChavesFilial(const QString& estado)
{
  const bool pe = estado == u"PE";
  const bool rs = estado.trimmed() == u"RS";
  const QString nt16 = QStringLiteral("03/09/2018"), nt2020 = QStringLiteral("05/04/2021"),
                nt120 = QStringLiteral("01/09/2021");
  return {
    {"ENVIARSEMGTIN", "1", "I", 1, "NF-e/NFC-e - GERAR A TAG EAN DA NF-e/NFC-e (Orvalis NFCe) COM O TERMO SEM GTIN"},
    {"UTILIZAAMBIENTES", "0", "I", 0, {}},
    {"FATURADAVIMPORTARNF", "1", "I", 0, {}},
    {"UTILIZADAV", "0", "I", 0, {}},
    {"DATA_NT_1.6", nt16, "D", 0, {}},
    {"DATA_NT_1.6_DUP", nt16, "D", 0, {}},
    {"DATA_NT_1.6_FAT", nt16, "D", 0, {}},
    {"ENVIARSEMGTINCOMPLEMENTO", "0", "I", 1, "NF-e DE COMPLEMENTO - GERAR A TAG EAN DA NF-e COM O TERMO SEM GTIN"},
    {"ENVIAR_ICMSEFETIVO", "0", "I", 0, {}},
    {"ENVIARDADOS_STRET_ICMSSUBSTITUTO_NFE", pe ? "0" : "1", "I", 1,
     "NF-e - GERAR O GRUPO DE TAGS DO ICMS ST RETIDO ANTERIORMENTE"},
    {"ENVIARDADOS_STRET_ICMSSUBSTITUTO_NFCE", pe ? "0" : "1", "I", 1,
     "NFC-e - GERAR O GRUPO DE TAGS DO ICMS ST RETIDO ANTERIORMENTE"},
    {"GERADECRETO47547", "0", "I", 0, {}},
    {"GERACAIXALIQUIDACAORECEBER", "0", "I", 0, {}},
    {"RECEBERAVISTACOMODINHEIRO_NFE", "1", "I", 0, {}},
    {"TEXTODENAOCOBRANCAFCP", "", "S", 0, {}},
    {"INFORMAIPIOUTRASDESPEDASDECRETO7212_2010", "1", "I", 0, {}},
    {"VALIDAITENSIMPORTADOSECF", "0", "I", 0, {}},
    {"USAEXTIPI", "0", "I", 0, {}},
    {"VALIDABLOQUEIAULTIMADATAHORASEFAZ", "2", "I", 0, {}},
    {"DATA_NT_2020.006_1.0", nt2020, "D", 0, {}},
    {"DATA_NT_2020.006_1.10", nt2020, "D", 0, {}},
    {"DATA_NT_2024.0107", "01/07/2024", "D", 0, {}},
    {"DATA_NT_2020.006_1.0_NFCE", nt2020, "D", 0, {}},
    {"DATA_NT_2020.006_1.10_NFCE", nt2020, "D", 0, {}},
    {"DATA_NT_2020.006_1.20", nt120, "D", 0, {}},
    {"DATA_NT_2020.006_1.20_NFCE", nt120, "D", 0, {}},
    {"MQP_CLIENTID", "", "S", 0, {}},
    {"MQP_ACCESSKEY", "", "S", 0, {}},
    {"MQP_LOJACADASTRADA", "", "S", 0, {}},
    {"GERAIPIVARIOSPEDIDOS", "0", "I", 0, {}},
    {"TOKEN_PENSEBANK", "", "B", 0, {}},
    {"REPROCESSAPEDIDOSAOFECHARSISTEMA", "0", "I", 0, {}},
    {"ATUALIZOUNOTASDETRANSPORTE", "0", "I", 0, {}},
    {"EMITE_NF_PAGTO_ELETRONICO", rs ? "1" : "0", "I", 0,
     "NF-e/NFC-e - EMITIR NOTA FISCAL PARA MEIO DE PAGAMENTO ELETRÔNICO"},
    {"GERA_OBSCONT_PIX", "0", "I", 0, {}},
    {"TAG_CARD_PIX_NT_2023.004_NFCE", "0", "I", 1, "NFC-e - GERAR O GRUPO DE TAGS CARD PARA O PIX"},
    {"TAG_CARD_PIX_NT_2023.004_NFE", "0", "I", 1, "NF-e - GERAR O GRUPO DE TAGS CARD PARA O PIX"},
    {"PRIORIZARPERFILDEIMPOSTOSIMPLESNACIONAL", "0", "I", 1,
     "NF-e- PRIORIZAR PERFIL DE IMPOSTO PARA OPTANTES PELO SIMPLES NACIONAL"},
  };
}

// The number is half of the key PGravaModeloRelatorioDav matches on, the branch being the other
// half. Renumbering a model would therefore write onto another model's row or add a new one.
const QList<TModeloRelatorioDav>& FModelosRelatorioDav()
{
  static const QList<TModeloRelatorioDav> modelos = {
    {1, QStringLiteral("Gráfico Personalizado"), 0},
    {2, QStringLiteral("Analítico"), 0},
    {3, QStringLiteral("40Colunas"), 0},
    {4, QStringLiteral("40Colunas [EPSON TM-T20]"), 0},
    {5, QStringLiteral("40 Colunas-Agrup. Localização"), 0},
    {6, QStringLiteral("Etiqueta de Produto"), 1},
    {7, QStringLiteral("Matricial"), 0},
    {8, QStringLiteral("Agrupado por Ambiente"), 0},
  };
  return modelos;
}

// PGravaCodigosBeneficio writes one row per code, so a state gets ten. A code added here does not
// reach states that already have their rows.
const QStringList& FCodigosTributariosBeneficio()
{
  static const QStringList codigos = {"10", "20", "30", "40", "41", "50", "51", "60", "70", "90"};
  return codigos;
}

} // namespace provisionamentofilial

namespace {

// A generator name is DDL text: only a fixed prefix and two ASCII letters or
// digits of the branch code may reach it.
void pvf_ValidaNomeGerador(const QString& nome)
{
  // An identifier in DDL cannot be bound as a parameter, so the name is checked as text before it
  // is used. "GENPDV01" passes; "GENPDV001" and a name with a space or a quote do not.
  static const QRegularExpression valido(QStringLiteral("^[A-Za-z_]+[A-Za-z0-9]{2}$"));
  if (!valido.match(nome).hasMatch()) throw EErro(QStringLiteral("Nome de generator inválido: \"%1\".").arg(nome));
}

} // namespace

using namespace provisionamentofilial;

// Firebird stores unquoted identifiers in upper case, so the name is raised before the comparison:
// "GenOrc01" is looked up as "GENORC01". Without that, the mixed-case names of the list would
// never be found.
bool TProvisionamentoFilial::FExisteGerador(const QString& nome)
{
  TConsulta q(m_conexao);
  q.setSQL(QStringLiteral("Select Count(1) Existe From RDB$Generators Where RDB$Generator_Name = :Verificacao"));
  q.ParamByName(QStringLiteral("Verificacao")).setAsString(nome.toUpper());
  q.Open();
  return q.FieldByName(QStringLiteral("EXISTE")).AsInteger() > 0;
}

// A generator that exists is left with its current value, so this can run at every save without
// restarting a numbering.
void TProvisionamentoFilial::PCriaGerador(const QString& nome)
{
  pvf_ValidaNomeGerador(nome);
  // Looked up on the save's own connection, which sees what it created.
  if (!FExisteGerador(nome)) TGenPDV(m_conexao).CriaGenerator(nome);
}

void TProvisionamentoFilial::PCriaGeradores(const QString& codEmpresa)
{
  for (const QString& nome : FGeradoresFilial(codEmpresa)) PCriaGerador(nome);
}

// Generators that are already gone are skipped, so a branch with only part of them can still be
// deleted.
void TProvisionamentoFilial::PExcluiGeradores(const QString& codEmpresa)
{
  for (const QString& nome : FGeradoresFilial(codEmpresa)) {
    pvf_ValidaNomeGerador(nome);
    if (FExisteGerador(nome)) TGenPDV(m_conexao).ExcluiGenerator(nome);
  }
}

void TProvisionamentoFilial::PGravaParametrosFilial(const QString& codEmpresa, const QString& estado)
{
  try {
    // A private instance on the save's connection: it reads the keys this
    // transaction has written and leaves the shared cache alone.
    auto parametros = TParametrosBO::NovaInstancia(m_conexao);
    for (const TChaveFilial& c : FChavesFilial(estado)) {
      // A key already present keeps its value, including one left by an earlier branch of the same
      // code; only absent keys receive the starting value.
      if (parametros->getParaDivEmp(codEmpresa, c.chave)) continue;
      parametros->setParaDivEmp(codEmpresa, c.chave, c.tipo, c.valor, c.legenda, c.painel, m_conexao, true);
    }
  } catch (const EErro& e) {
    // Adds the context and throws again, so the caller's save fails instead of going on with part
    // of the keys.
    throw EErro(QStringLiteral("Erro ao gravar dados na ParaDivEmp: ") + e.mensagem());
  }
}

// Only the branch with code "00" sets the region, and the update has no Where clause: it changes
// every row of ParaFat.
void TProvisionamentoFilial::PGravaRegiaoMatriz(const QString& codEmpresa, const QString& estado)
{
  if (codEmpresa != u"00") return;
  TConsulta q(m_conexao);
  q.setSQL(QStringLiteral(" Update ParaFat     Set REGIAO00 = :PEstado"));
  q.ParamByName(QStringLiteral("PEstado")).setAsString(estado);
  q.ExecSQL();
}

// Gives each product a CompProd row for the branch, in a single statement. The code is padded
// first, "1" becoming "01", and the same padded value is used to look and to write.
void TProvisionamentoFilial::PCriaComplementoProdutos(const QString& codEmpresa)
{
  const QString codigo = FZeroEsquerda(codEmpresa, 2);
  TConsulta q(m_conexao);
  q.setSQL(QStringLiteral("Select compprod.codprod from compprod where compprod.codempresa = :PEmpresa"));
  q.ParamByName(QStringLiteral("PEmpresa")).setAsString(codigo);
  q.Open();
  // Tells a first filling from a completion. A branch without rows takes all products with no
  // subquery; otherwise only products that have no row for the branch are added, whatever grade
  // the existing row has.
  const bool temLinhas = !q.IsEmpty();
  q.Close();
  // The casts give the parameters a type: in a select list Firebird has no column to infer it from
  // and would refuse the statement.
  QString sql = QStringLiteral("Insert Into CompProd (CodProd, CodEmpresa, CodGrade) "
                               "Select CodProd, CAST(:PEmpresa AS VARCHAR(2)), CAST(:PGrade AS VARCHAR(4)) From Produto");
  if (temLinhas)
    sql += QStringLiteral(" where produto.codprod not in (Select compprod.codprod from compprod "
                          "where compprod.codempresa = :PEmpresaExiste) Order By Produto.CodProd");
  q.setSQL(sql);
  q.ParamByName(QStringLiteral("PEmpresa")).setAsString(codigo);
  q.ParamByName(QStringLiteral("PGrade")).setAsString(QStringLiteral("0000"));
  // This parameter exists only in the longer statement, so it is set under the same condition that
  // appended it.
  if (temLinhas) q.ParamByName(QStringLiteral("PEmpresaExiste")).setAsString(codigo);
  q.ExecSQL();
}

// The rows belong to the state and not to the branch: the first branch saved with a given state
// creates them, and later ones find them and change nothing. A blank state writes nothing.
void TProvisionamentoFilial::PGravaCodigosBeneficio(const QString& estado)
{
  const QString uf = estado.trimmed();
  if (uf.isEmpty()) return;
  // Read and written on the register's connection, inside the save's transaction.
  TCodigoBeneficioController* controlador = TCodigoBeneficioController::get();
  if (controlador->getConfiguracoes(QStringLiteral("WHERE\r\nUF = :PUF"), {{QStringLiteral("PUF"), uf}}, m_conexao))
    return;
  TColCodigobeneficio_config lista;
  for (const QString& codigo : FCodigosTributariosBeneficio()) {
    auto item = std::make_unique<TCodigobeneficio_config>();
    item->SetUF(uf);
    item->SetCodigotributario(codigo);
    // The list takes ownership here, so the item has to be filled before this line and not used
    // after it.
    lista.Add(std::move(item));
  }
  controlador->gravaConfiguracoes(&lista, m_conexao);
}

bool TProvisionamentoFilial::FExisteParamEcf(const QString& codEmpresa)
{
  TConsulta q(m_conexao);
  q.setSQL(QStringLiteral("SELECT COUNT(*) AS N FROM PARAMECF WHERE CODEMPRESA = :PEmpresa"));
  q.ParamByName(QStringLiteral("PEmpresa")).setAsString(codEmpresa);
  q.Open();
  return q.FieldByName(QStringLiteral("N")).AsInteger() > 0;
}

// An insertion that fails does not stop the inclusion; the reason goes to m_avisos, and the branch
// is left without this row.
void TProvisionamentoFilial::PCriaParamEcf(const QString& codEmpresa)
{
  // A row kept from an earlier branch of the same code is the branch's row.
  if (FExisteParamEcf(codEmpresa)) return;
  try {
    TParamecfDao(m_conexao).Inserir(codEmpresa);
  } catch (const EErro& e) {
    // Only this statement is undone; the inclusion goes on.
    m_avisos << QStringLiteral("Problema ao criar PARAMECF\rMotivo: ") + e.mensagem();
  }
}

// Mirrors PCriaParamEcf: no row means nothing to do, and a failed deletion becomes a warning, so
// PAntesExcluir still goes on to the generators.
void TProvisionamentoFilial::PExcluiParamEcf(const QString& codEmpresa)
{
  if (!FExisteParamEcf(codEmpresa)) return;
  try {
    TParamecfDao(m_conexao).Excluir(codEmpresa);
  } catch (const EErro& e) {
    m_avisos << QStringLiteral("Problema ao excluir PARAMECF\rMotivo: ") + e.mensagem();
  }
}

// Update or insert by model and branch, so running it twice leaves one row. It does not name the
// selection and default columns, so on an existing row those keep their values. The single flag
// `personalizado` fills both the DAV and the budget column.
void TProvisionamentoFilial::PGravaModeloRelatorioDav(int codigo, const QString& descricao, int personalizado,
                                                      const QString& codEmpresa)
{
  try {
    TConsulta q(m_conexao);
    q.setSQL(QStringLiteral("UPDATE OR INSERT INTO DAV_RELATORIOS (CODMODELOREL, CODEMPRESA, DESCRICAO, "
                            "PERSONALIZADODAV, PERSONALIZADOORCAMENTO) VALUES (:PCODMODELOREL, :PCODEMPRESA, "
                            ":PDESCRICAO, :PPERSONALIZADODAV, :PPERSONALIZADOORCAMENTO) "
                            "MATCHING(CODMODELOREL,CODEMPRESA)"));
    q.ParamByName(QStringLiteral("PCODMODELOREL")).setAsInteger(codigo);
    q.ParamByName(QStringLiteral("PCODEMPRESA")).setAsString(codEmpresa);
    q.ParamByName(QStringLiteral("PDESCRICAO")).setAsString(descricao);
    q.ParamByName(QStringLiteral("PPERSONALIZADODAV")).setAsInteger(personalizado);
    q.ParamByName(QStringLiteral("PPERSONALIZADOORCAMENTO")).setAsInteger(personalizado);
    q.ExecSQL();
  } catch (const EErro& e) {
    throw EErro(QStringLiteral("Erro ao inserir Dav_Relatorios, motivo:") + e.mensagem());
  }
}

// Reads through a new instance on this connection, as PGravaParametrosFilial does, so a value
// written earlier in the same transaction is seen. Only the value 1 counts as on.
bool TProvisionamentoFilial::FUtilizaDav(const QString& codEmpresa)
{
  auto r = TParametrosBO::NovaInstancia(m_conexao)->getParaDivEmp(codEmpresa, QStringLiteral("UTILIZADAV"));
  return TParaDivEmp::GetCampoInteger(r.get()) == 1;
}

// Writes the switch, then clears the old settings only when it goes from off to on. Staying on
// keeps the user's settings, and turning off keeps them until the switch is turned on again.
void TProvisionamentoFilial::PGravaUtilizaDav(const QString& codEmpresa, bool utilizaDav, bool utilizaDavNaEntrada)
{
  try {
    TParametrosBO::NovaInstancia(m_conexao)->setParaDivEmp(codEmpresa, QStringLiteral("UTILIZADAV"),
                                                           QStringLiteral("I"), utilizaDav ? 1 : 0, QString(), 0,
                                                           m_conexao, true);
  } catch (const EErro& e) {
    // Part of the save: the switch and the branch row are written together.
    throw EErro(QStringLiteral("Erro ao gravar UtilizaDav na ParaDivEmp\r") + e.mensagem());
  }
  if (utilizaDav && !utilizaDavNaEntrada) PLimpaConfiguracoesDav(codEmpresa);
}

// Eight deletions and one update, all limited to the branch. DAV_RELATORIOS is updated rather than
// emptied because its rows are written only at the inclusion: a deletion would take the models
// away, whereas this just removes their selection and default marks.
void TProvisionamentoFilial::PLimpaConfiguracoesDav(const QString& codEmpresa)
{
  static const QStringList comandos = {
    "DELETE FROM ORDEMPESQUISAPRODUTO WHERE CODEMPRESA = :PCODEMPRESA",
    "DELETE FROM FORMAPAGTODAV WHERE CODEMPRESA = :PCODEMPRESA",
    "DELETE FROM FORMAPGTOAVISTANODAV WHERE CODEMPRESA = :PCODEMPRESA",
    "DELETE FROM MODELORELATORIODAV WHERE CODEMPRESA = :PCODEMPRESA",
    "DELETE FROM PARAMDAV WHERE CODEMPRESA = :PCODEMPRESA",
    "DELETE FROM PARAMBALANCADAV WHERE CODEMPRESA = :PCODEMPRESA",
    "DELETE FROM TIPODOCTOCONTASRECEBERDAV WHERE CODEMPRESA = :PCODEMPRESA",
    "DELETE FROM USUARIOALTERAPRECODAV WHERE CODEMPRESA = :PCODEMPRESA",
    "UPDATE DAV_RELATORIOS SET SELECIONADO = 0, PADRAO = 0, SELECIONADOORCAMENTO = 0, PADRAOORCAMENTO = 0 "
    "WHERE CODEMPRESA = :PCODEMPRESA",
  };
  // Counts the statements completed, so the message points to the one that failed: "Iteração: 3"
  // means the first three ran and the fourth, on MODELORELATORIODAV, did not.
  int feitos = 0;
  try {
    for (const QString& sql : comandos) {
      TConsulta q(m_conexao);
      q.setSQL(sql);
      q.ParamByName(QStringLiteral("PCODEMPRESA")).setAsString(codEmpresa);
      q.ExecSQL();
      ++feitos;
    }
  } catch (const EErro& e) {
    throw EErro(QStringLiteral("Não foi possível setar configurações base da Pré-venda.\rIteração: ") +
                QString::number(feitos) + QStringLiteral("\rMotivo: ") + e.mensagem());
  }
}

// Has no branch condition: one branch with the pre-sale on turns this setting to "N" in every row
// of PARATLM.
void TProvisionamentoFilial::PDesligaBaixaEstoquePdv()
{
  TConsulta q(m_conexao);
  q.setSQL(QStringLiteral("UPDATE PARATLM SET BAIXAESTGRVPDV = :PBaixa"));
  q.ParamByName(QStringLiteral("PBaixa")).setAsString(QStringLiteral("N"));
  q.ExecSQL();
}

// Runs after the branch row is written. PGravaParametrosFilial gives UTILIZADAV its starting "0",
// and PGravaUtilizaDav, further down, replaces it with the user's choice; the two must stay in
// this order for the choice to be the last value written.
void TProvisionamentoFilial::PAposIncluir(const QString& codEmpresa, const QString& estado, bool utilizaDav)
{
  PCriaGeradores(codEmpresa);
  PGravaParametrosFilial(codEmpresa, estado);
  PGravaRegiaoMatriz(codEmpresa, estado);
  PCriaComplementoProdutos(codEmpresa);
  PGravaCodigosBeneficio(estado);
  PCriaParamEcf(codEmpresa);
  // The pre-sale state at entry is on during an inclusion: nothing is reset.
  PGravaUtilizaDav(codEmpresa, utilizaDav, true);
  for (const TModeloRelatorioDav& m : FModelosRelatorioDav())
    PGravaModeloRelatorioDav(m.codigo, m.descricao, m.personalizado, codEmpresa);
}

// Repeats only the steps an alteration can affect. `utilizaDavNaEntrada` must be the state from
// before the edit: passing the new value would make off to on look like no change, and the old
// settings would stay.
void TProvisionamentoFilial::PAposAlterar(const QString& codEmpresa, const QString& estado, bool utilizaDav,
                                          bool utilizaDavNaEntrada)
{
  PGravaRegiaoMatriz(codEmpresa, estado);
  // Creates the generator for a branch that does not have it yet; for the others it does nothing.
  PCriaGerador(FGeradorPreVenda(codEmpresa));
  PGravaUtilizaDav(codEmpresa, utilizaDav, utilizaDavNaEntrada);
  PGravaCodigosBeneficio(estado);
  if (utilizaDav) PDesligaBaixaEstoquePdv();
}

// Removes only the PARAMECF row and the generators; the parameters, product complements and report
// models written at the inclusion are not touched here. A failure on PARAMECF is a warning, while
// one on a generator is thrown to the caller.
void TProvisionamentoFilial::PAntesExcluir(const QString& codEmpresa)
{
  PExcluiParamEcf(codEmpresa);
  PExcluiGeradores(codEmpresa);
}

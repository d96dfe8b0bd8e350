#include "core/base/UExcecao.h"
#include "core/bd/UConsulta.h"
#include "schema/UAtualizacaoBaseDados.h"
#include "schema/steps/UApoioPassosNovos.h"
#include "schema/steps/UEnderecosAtualizacao.h"
#include "schema/steps/UPassosNovosBanco22.h"
#include "schema/steps/USementesPassosNovos.h"

const QString kPassoNovaNfce = QStringLiteral("ATUALIZANDO BANCO NOVA NFCE");
const QString kPasso2206B = QStringLiteral("ATUALIZANDO BANCO 22.06B");

namespace {

bool pnn_tabela(TUtilsAtualizaBD& m, const QString& tabela) { return m.FVerificaExiste({}, tabela, tvTabela); }

struct TPermissaoOperador {
  int id;
  const char* descricao;
  int acesso;
};

const TPermissaoOperador kPnnPermissoes[] = {
  {1, "Abertura manual de gaveta de dinheiro", 0},
  {2, "Acessar histórico do cliente", 0},
  {3, "Alteração de item", 0},
  {4, "Alterar cliente já cadastrado", 0},
  {5, "Aplicar desconto em liquidação de contas a receber", 0},
  {6, "Cadastrar cliente", 0},
  {7, "Cancelar NFC-e", 0},
  {8, "Cancelar venda", 0},
  {9, "Devolução de mercadorias", 0},
  {10, "Exclusão de item", 0},
  {11, "Lançamentos avulsos de caixa", 0},
  {12, "Liquidação de contas a receber", 0},
  {18, "Acessar chat", 1},
};

struct TLimiteUF {
  const char* uf;
  int valor;
  int obrigaNome;
};

const TLimiteUF kPnnLimites[] = {
  {"AC", 10000, 0}, {"AL", 10000, 0}, {"AM", 10000, 0}, {"AP", 10000, 0}, {"BA", 500, 0},   {"CE", 10000, 0},
  {"DF", 10000, 0}, {"ES", 10000, 0}, {"GO", 10000, 0}, {"MA", 10000, 0}, {"MG", 3000, 0},  {"MS", 10000, 0},
  {"MT", 10000, 0}, {"PA", 10000, 0}, {"PB", 500, 1},   {"PE", 5000, 0},  {"PI", 10000, 0}, {"PR", 10000, 0},
  {"RJ", 10000, 0}, {"RN", 10000, 0}, {"RO", 10000, 0}, {"RR", 10000, 0}, {"RS", 10000, 0}, {"SC", 10000, 0},
  {"SE", 5000, 0},  {"SP", 10000, 0}, {"TO", 3000, 0},
};

void pnn_corpoNovaNfce(TAtualizacaoBaseDados& m)
{
  for (const TPermissaoOperador& p : kPnnPermissoes)
    PExecutaComTitulo(m,
                      QStringLiteral("INSERT INTO CADOPER_PERMISSOES (CODOPER, ID_PERMISSAO, DESCRICAO, POSSUIACESSO) "
                                     "SELECT C.CODOPER, CAST(:ID AS INTEGER), CAST(:DESCRICAO AS VARCHAR(100)), "
                                     "CAST(:ACESSO AS INTEGER) FROM CADOPER C WHERE NOT EXISTS (SELECT 1 FROM "
                                     "CADOPER_PERMISSOES P WHERE P.CODOPER = C.CODOPER AND P.ID_PERMISSAO = "
                                     "CAST(:ID2 AS INTEGER))"),
                      {{"ID", QString::number(p.id)},
                       {"DESCRICAO", QString::fromUtf8(p.descricao)},
                       {"ACESSO", QString::number(p.acesso)},
                       {"ID2", QString::number(p.id)}},
                      "Erro ao inserir permissao de operador ID: " + QString::number(p.id) + ".");

  PIdentidadePasso(m, QStringLiteral("LOGCONFIGNFCE"), QStringLiteral("ID"), QStringLiteral("GEN_LOGCONFIGNFCE"),
                   QStringLiteral("LOGCONFIGNFCE_BI0"));
  PIdentidadePasso(m, QStringLiteral("OPERADORASADQUIRENTES"), QStringLiteral("ID"),
                   QStringLiteral("GEN_OPERADORASADQUIRENTES"), QStringLiteral("OPERADORASADQUIRENTES_BI0"));
  for (const char* adquirente : {"CIELO", "REDECARD", "STONE", "GETNET"})
    PInsereSeFaltar(m, QStringLiteral("OPERADORASADQUIRENTES"), {QStringLiteral("DESCRICAO")},
                    {QString::fromLatin1(adquirente)});
  PInsereLimiteClienteVendaUF(m);
}

// The message of a state-registration rejection: the rule, the end of its
// line, then where to look.
QString pnn_mensagemIE(const char* regra, const char* fim, const char* chamada, const char* caminho)
{
  return QString::fromUtf8(regra) + QString::fromUtf8(fim) + "\r" + QString::fromUtf8(chamada) + "\"" +
         QString::fromUtf8(caminho) + "\".";
}

struct TMensagemIE {
  const char* codigo;
  const char* regra;
  const char* fim;
  const char* chamada;
  const char* caminho;
};

const TMensagemIE kPnnMensagensIE[] = {
  {"209", "IE do emitente inválida", ".", "Verifique a Inscrição Estadual da Filial em: ", "Cadastros > Filiais > Filiais"},
  {"210", "IE do destinatário inválida", ".", "Verifique a Inscrição Estadual do Cliente em ",
   "Cadastros > Clientes > Clientes"},
  {"229", "IE do emitente não informada", ".", "Verifique a Inscrição Estadual da Filial em: ",
   "Cadastros > Filiais > Filiais"},
  {"230", "IE do emitente não cadastrada", ".", "Verifique a Inscrição Estadual da Filial em: ",
   "Cadastros > Filiais> Filiais"},
  {"231", "IE do emitente não vinculada ao CNPJ", " do mesmo.", "Verifique a Inscrição Estadual da Filial em: ",
   "Cadastros > Filiais> Filiais"},
  {"232", "IE do destinatário não informada", ".", "Verifique a Inscrição Estadual do cliente em: ",
   "Cadastros > Clientes > Clientes"},
  {"233", "IE do destinatário não cadastrada", ".", "Verifique a Inscrição Estadual do cliente em: ",
   "Cadastros > Clientes > Clientes"},
  {"234", "IE do destinatário não vinculada ao CNPJ", " do mesmo.", "Verifique a Inscrição Estadual do cliente em: ",
   "Cadastros > Clientes > Clientes"},
};

const char* const kPnnCfopOperacao[][4] = {
  {"CDOPERC", "NFAJUSTEICMSST", "1", "5606"},    {"CDOPERC", "NFAJUSTEICMSST", "2", "1603"},
  {"CDOPERC", "NFAJUSTEICMSST", "2", "6603"},    {"PEDIDOESTORNO", "NFESTORNO", "1", "1949"},
  {"PEDIDOESTORNO", "NFESTORNO", "1", "2949"},   {"PEDIDOESTORNO", "NFESTORNO", "1", "5949"},
  {"PEDIDOESTORNO", "NFESTORNO", "1", "6949"},
};

qint64 FUltimoIdCfopOperacao(TUtilsAtualizaBD& m)
{
  TConsulta q(m.conexao());
  q.setSQL(QStringLiteral("SELECT MAX(ID) ULTIMOID FROM CFOP_OPERACAO"));
  q.Open();
  return q.FieldByName(QStringLiteral("ULTIMOID")).AsLargeInt();
}

void pnn_corpo2206B(TAtualizacaoBaseDados& m)
{
  PAtualizaMensagemNFe(m, QStringLiteral("IE"), QStringLiteral("XSD"), QStringLiteral("IE inválida"),
                       QStringLiteral("Verificar Inscrição Estadual do Cliente, do Fornecedor, da Transportadora "
                                      "e/ou da Filial."));
  for (const TMensagemIE& msg : kPnnMensagensIE)
    PAtualizaMensagemNFe(m, QString::fromLatin1(msg.codigo), QStringLiteral("SEFAZ"), QString::fromUtf8(msg.regra),
                         pnn_mensagemIE(msg.regra, msg.fim, msg.chamada, msg.caminho));

  for (const char* form : {"FRLVDPRO", "FRLVDCLIE"}) {
    m.PAtualizaVarCoRel(QStringLiteral("PEDIDOI"), QStringLiteral("PESO"), QString::fromLatin1(form),
                        QStringLiteral("PESO UNIT."), 10, QStringLiteral("##,##0.000"), false, {}, false);
    m.PAtualizaVarCoRel(QStringLiteral("PEDIDOI"), QStringLiteral("PESOTOTAL"), QString::fromLatin1(form),
                        QStringLiteral("PESO TOTAL"), 10, QStringLiteral("##,##0.000"), false, {}, true);
  }

  m.fbAtualizaGenerator(QStringLiteral("GEN_CFOP_OPERACAO"));
  const qint64 ultimo = FUltimoIdCfopOperacao(m);
  if (ultimo > 0) m.fbAtualizaValorGenerator(QStringLiteral("GEN_CFOP_OPERACAO"), ultimo);
  PIdentidadePasso(m, QStringLiteral("CFOP_OPERACAO"), QStringLiteral("ID"), QStringLiteral("GEN_CFOP_OPERACAO"),
                   QStringLiteral("CFOP_OPERACAO_BI0"));
  for (const auto& l : kPnnCfopOperacao)
    PInsereSeFaltar(m, QStringLiteral("CFOP_OPERACAO"), {"TABELA", "CAMPO", "VALOR", "CFOP"},
                    {QString::fromLatin1(l[0]), QString::fromLatin1(l[1]), QString::fromLatin1(l[2]),
                     QString::fromLatin1(l[3])});

  static const char* const kServicosMS[][2] = {
    {"1", "/ws/NFeStatusServico4"},  {"2", "/ws/NFeAutorizacao4"},      {"3", "/ws/NFeRetAutorizacao4"},
    {"4", "/ws/NFeRecepcaoEvento4"}, {"5", "/ws/NFeInutilizacao4"},     {"6", "/ws/NFeConsultaProtocolo4"},
    {"8", "/ws/NFeRecepcaoEvento4"}};
  for (const char* ambiente : {"1", "2"}) {
    const QString host = QLatin1String(ambiente) == QLatin1String("1") ? "NFE.MS.P" : "NFE.MS.H";
    for (const auto& s : kServicosMS)
      m.PAlterarWebServiceVersao(QStringLiteral("MS"), QString::fromLatin1(s[0]), QString::fromLatin1(ambiente),
                                 FUrlHttpsAtualizacao(host, QString::fromLatin1(s[1])), QStringLiteral("4.00"));
  }

  if (pnn_tabela(m, QStringLiteral("REGISTRO_0205")))
    PIdentidadePasso(m, QStringLiteral("REGISTRO_0205"), QStringLiteral("ID"), QStringLiteral("GEN_IDREG0205"),
                     QStringLiteral("REGISTRO_0205_BI0"));

  PInsereVerticais(m);
  PInsereGadgetDav(m, 1, QStringLiteral("Ranking de Vendedores"));

  for (const char* ambiente : {"1", "2"})
    m.PAlterarWebServiceVersao(
      QStringLiteral("AN"), QStringLiteral("8"), QString::fromLatin1(ambiente),
      FUrlHttpsAtualizacao(QLatin1String(ambiente) == QLatin1String("1") ? "NFE.AN.P" : "NFE.AN.H",
                           QStringLiteral("/NFeRecepcaoEvento4/NFeRecepcaoEvento4.asmx")),
      QStringLiteral("4.00"));

  if (pnn_tabela(m, QStringLiteral("FECHAMENTOCXAECFC")))
    PIdentidadePasso(m, QStringLiteral("FECHAMENTOCXAECFC"), QStringLiteral("IDFECHAMENTOCAIXA"),
                     QStringLiteral("GEN_IDFECHAMENTOCAIXA"), QStringLiteral("FECHAMENTOCXAECFC_BI0"));

  PInsereParaDivEmpFiliais(m, QStringLiteral("FATURADAVIMPORTARNF"), QStringLiteral("I"), QStringLiteral("CAMPOINTEGER"),
                           QStringLiteral("1"), {}, QStringLiteral("0"));
}

} // namespace

void PInsereVerticais(TUtilsAtualizaBD& m)
{
  PInsereVertical(m, 1, QStringLiteral("CASA E CONSTRUÇÃO"),
                  QStringLiteral("Materiais de Construção, Materiais Elétricos, Materiais Hidráulicos, Tintas, "
                                 "Acabamentos, Decoração e Jardinagem, Ferragens e Ferramentas,Madeiras e Artefatos"));
  PInsereVertical(m, 2, QStringLiteral("AUTO PEÇAS"), QStringLiteral("Pneus, Acessórios e Serviços Automotivos"));
  PInsereVertical(m, 3, QStringLiteral("MODA E BELEZA"),
                  QStringLiteral("Vestuários, Bijuterias, Cosméticos, Óticas, Calçados, Tecidos, Aviamentos, Jóias e "
                                 "Relógios "));
  PInsereVertical(m, 4, QStringLiteral("MULTI VAREJO"),
                  QStringLiteral("Agropecuárias, Embalagens e Descartáveis,    Enxovais, Esporte e Lazer, Móves e "
                                 "Eletros, Telefonia, Livraria e Papelaria, Bikes e Acessórios, Utilitários, "
                                 "Brinquedos e Presentes"));
  PInsereVertical(m, 5, QStringLiteral("ATACADISTA DISTRIBUIDOR"), QStringLiteral("Atacadista Distribuidor"));
  PInsereVertical(m, 6, QStringLiteral("ALIMENTAÇÃO"),
                  QStringLiteral("Açougues e Casa de Carnes, Hortifruti e Sacolão, Padarias e Lanchonetes, "
                                 "Supermercados, Empórios e Mercearias"));
}

void PInsereLimiteClienteVendaUF(TUtilsAtualizaBD& m)
{
  for (const TLimiteUF& l : kPnnLimites) {
    const QString uf = QString::fromLatin1(l.uf);
    if (FExisteLinha(m, QStringLiteral("SELECT 1 FROM LIMITE_CLIENTE_VENDA_UF WHERE UF = :UF"), {{"UF", uf}})) continue;
    m.fbAtualizaDados(QStringLiteral("I"), QStringLiteral("LIMITE_CLIENTE_VENDA_UF"),
                      QStringLiteral("UF,VALOR,OBRIGA_NOME"),
                      TUtilsAtualizaBD::QuotedStr(uf) + "," + QString::number(l.valor) + "," +
                        QString::number(l.obrigaNome));
  }
}

void PPassoNovaNfce(TAtualizacaoBaseDados& m, const QString& nome, bool grava)
{
  m.PExecutaPasso(nome, grava, [&m] { pnn_corpoNovaNfce(m); }, QStringLiteral("Script Nova NFCE"));
}

void PPasso2206B(TAtualizacaoBaseDados& m, const QString& nome, bool grava)
{
  m.PExecutaPasso(nome, grava, [&m] { pnn_corpo2206B(m); }, QStringLiteral("Script 22.06"));
}

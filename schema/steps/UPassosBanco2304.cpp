#include "schema/steps/UPassosBanco2304.h"
#include "core/base/UExcecao.h"
#include "schema/UUtilsAtualizaBD.h"
#include "schema/steps/UApoioPassosNovos.h"
#include "schema/steps/UDadosInstalacaoAtualizacao.h"
#include "schema/steps/UIdentidadeTabela.h"
#include "schema/steps/USementesPassosNovos.h"
#include <QStringList>

const QString kPassoBanco2304 = QStringLiteral("ATUALIZANDO BANCO 23.04");

const QStringList& FUfsResponsavelTecnico()
{
  static const QStringList ufs = {"AL", "AM", "MS", "PE", "PR", "SC", "TO", "AC", "AP", "BA", "CE", "DF", "ES", "GO",
                                  "MA", "MT", "MG", "PA", "PB", "PI", "RJ", "RN", "RS", "RO", "RR", "SP", "SE"};
  return ufs;
}

namespace {

void b2304_responsavelTecnico(TUtilsAtualizaBD& m)
{
  if (!m.FVerificaExiste({}, QStringLiteral("DADOSRESPONSAVELTECNICO"), tvTabela)) return;
  const TResponsavelTecnico r = FResponsavelTecnicoInstalacao();
  for (const QString& uf : FUfsResponsavelTecnico())
    PExecutaComTitulo(
      m,
      QStringLiteral("UPDATE OR INSERT INTO DADOSRESPONSAVELTECNICO (CNPJ, NOMECONTATO, EMAIL, TELEFONE, IDCSRT, "
                     "ENVIARDADOSCSRT, CSRT, UF) VALUES (:CNPJ, :NOMECONTATO, :EMAIL, :TELEFONE, 0, 0, '', :UF) "
                     "MATCHING (UF)"),
      {{QStringLiteral("CNPJ"), r.cnpj},
       {QStringLiteral("NOMECONTATO"), r.contato},
       {QStringLiteral("EMAIL"), r.email},
       {QStringLiteral("TELEFONE"), r.telefone},
       {QStringLiteral("UF"), uf}},
      "Erro ao inserir dados do Responsável Técnico (" + uf + ")");
}

void b2304_mensagens(TUtilsAtualizaBD& m)
{
  const struct {
    const char* codigo;
    const char* tipo;
    QString regra;
    QString mensagem;
  } linhas[] = {
    {"207", "SEFAZ", QStringLiteral("CNPJ do emitente inválido"),
     QStringLiteral("O CNPJ informado no cadastro de filiais é inválido.Utilize a rotina Cadastro - Filiais, aba "
                    "Dados Gerais, para configurar um CNPJ válido.")},
    {"208", "SEFAZ", QStringLiteral("CNPJ do destinatário inválido"),
     QStringLiteral("O CNPJ informado no cadastro de cliente é inválido. Utilize a rotina Cadastro - Clientes, para "
                    "configurar um CNPJ válido.")},
    {"213", "SEFAZ", QStringLiteral("CNPJ-Base do Emitente difere do CNPJ-Base do Certificado Digital"),
     QStringLiteral("O CNPJ do emitente está diferente do CNPJ do certificado digital utilizado para assinar o "
                    "documento eletrônico. Utilize a rotina Cadastro - Filiais, para confefir o CNPJ do emitente.Caso "
                    "este esteja correto, entre em contato com a certificadora do seu certificado digital e verifique "
                    "se o CNPJ cadastrado no certificado está correto.")},
    {"220", "SEFAZ", QStringLiteral("Prazo de cancelamento superior ao previsto na Legislação"),
     QStringLiteral("O prazo para cancelamento da NF-e via sistema é de até 24h após a emissão da nota.Passado o "
                    "prazo, entre em contato com sua contabilidade para que esta possa lhe orientar como realizar o "
                    "cancelamento extemporâneo da nota.")},
    {"224", "SEFAZ", QStringLiteral("A faixa inicial é maior que a faixa final"),
     QStringLiteral("Para inutilizar uma faixa de número de nota é necessário que o número inicial seja sempre menor "
                    "ou igual ao número final. Corrija o intervalo de número informado.")},
    {"267", "SEFAZ", QStringLiteral("Chave de acesso referenciada inexistente"),
     QStringLiteral("A Nota fiscal faz referência à chave de acesso de outra nota que ainda não está autorizada na "
                    "SEFAZ.Verifique se a nota referenciada está correta, caso esteja, é necessário aguardar que esta "
                    "seja autorizada.")},
    {"268", "SEFAZ", QStringLiteral("NF Complementar referencia uma outra NF-e Complementar"),
     QStringLiteral("A Nota fiscal está referenciando outra nota complementar. Verifique se a nota referenciada está "
                    "correta. Uma nota fiscal complementar só pode se referenciar a uma nota fiscal normal, de ajuste "
                    "ou devolução, não é possível referenciar a outra nota complementar. Verifique portanto a qual "
                    "nota será feito esta referência, corrija e fature a nota novamente.")},
    {"273", "SEFAZ", QStringLiteral("Código Município do Emitente: difere da UF do emitente."),
     QStringLiteral("O código do município do emitente contêm os dois primeiros dígitos diferentes do código da UF do "
                    "emitente. Utilize a rotina Cadastro - Filiais para alterar o código do município da filial que "
                    "está emitindo a nota.Para consultar o código de município correto, acesse a página do IBGE.")},
    {"CNPJFab", "XSD", QStringLiteral("CNPJFab Inválido"),
     QStringLiteral("Verifique o CNPJ do fabricante do produto em escala não relevante.")},
  };
  for (const auto& l : linhas) {
    const QString codigo = QString::fromLatin1(l.codigo);
    PExecutaComTitulo(m,
                                QStringLiteral("UPDATE OR INSERT INTO MENSAGENSNFE (CODIGO, TIPO, DESCRICAO_REGRA, "
                                               "MENSAGEMAMIGAVEL) VALUES (:CODIGO, :TIPO, :REGRA, :MENSAGEM) "
                                               "MATCHING (CODIGO)"),
                                {{QStringLiteral("CODIGO"), codigo},
                                 {QStringLiteral("TIPO"), QString::fromLatin1(l.tipo)},
                                 {QStringLiteral("REGRA"), l.regra},
                                 {QStringLiteral("MENSAGEM"), l.mensagem}},
                                "Atualização tradução de Mensagem Sefaz " + codigo);
  }
}

// The reversal-invoice CFOP rows, each only when the same four values are
// not there yet; the table's identity trigger numbers them.
void b2304_cfopEstorno(TUtilsAtualizaBD& m)
{
  for (const char* cfop : {"2102", "1949", "5949"})
    PInsereSeFaltar(m, QStringLiteral("CFOP_OPERACAO"), {"TABELA", "CAMPO", "VALOR", "CFOP"},
                    {QStringLiteral("PEDIDOESTORNO"), QStringLiteral("NFESTORNO"), QStringLiteral("1"),
                     QString::fromLatin1(cfop)});
}

void b2304_corpo(TUtilsAtualizaBD& m)
{
  PInsereParaDivSeFaltar(m, QStringLiteral("UFSTRETIDONOTAFISCAL"), QStringLiteral("S"), QStringLiteral("RS"));
  PInsereParaDivSeFaltar(m, QStringLiteral("GERATAGSICMSSTFCPRETIDO"), QStringLiteral("I"), QStringLiteral("0"));
  PInsereParaDivSeFaltar(m, QStringLiteral("IDENTIFICADORICMSSTPRESUMIDO"), QStringLiteral("I"), QStringLiteral("0"));
  for (const char* chave : {"NOTATECNICA_2018.005_1.10", "NOTATECNICA_2018.005_1.10_NFCE", "DATA_NT_2018.005_1.0"})
    PInsereParaDivSeFaltar(m, QString::fromLatin1(chave), QStringLiteral("D"), QStringLiteral("03.06.2019"));
  PInsereParaDivSeFaltar(m, QStringLiteral("UF_GERARESPONSAVELTECNICO"), QStringLiteral("S"),
                         QStringLiteral("AM,MS,PE,PR,SC,TO"));
  m.PExecutaSQL(QStringLiteral("UPDATE ParaNFe Set AtualizouXSD = 'N' "),
                QStringLiteral("Script 22.12: ATUALIZA PARAMETRO XSD"), true);
  PAtualizaIdentidadeTabela(m, QStringLiteral("DADOSRESPONSAVELTECNICO"), QStringLiteral("DADOSRESPONSAVELTECNICO_BI0"),
                            QStringLiteral("GEN_DADOSRESPONSAVELTECNICO_ID"));
  for (const char* chave : {"ENVIAR_ICMSEFETIVO", "ENVIARDADOS_STRET_ICMSSUBSTITUTO_NFE",
                            "ENVIARDADOS_STRET_ICMSSUBSTITUTO_NFCE", "GERADECRETO47547"})
    PInsereParaDivEmpFiliais(m, QString::fromLatin1(chave), QStringLiteral("I"), QStringLiteral("CAMPOINTEGER"),
                             QStringLiteral("0"), {}, QStringLiteral("0"));
  PInsereParaDivSeFaltar(m, QStringLiteral("UF_VALIDACARACTERESPECIAL_MSGCONTNFCE"), QStringLiteral("S"),
                         QStringLiteral("MT"));
  b2304_responsavelTecnico(m);
  if (m.FVerificaExiste(QStringLiteral("ID_DESCRICAO"), QStringLiteral("PARADIV"), tvValor,
                        QStringLiteral("UF_GERARESPONSAVELTECNICO")))
    m.PExecutaSQL(QStringLiteral("UPDATE PARADIV SET CAMPOSTRING = 'AM,MS,PE,PR,SC,TO' WHERE ID_DESCRICAO = "
                                 "'UF_GERARESPONSAVELTECNICO'"),
                  QStringLiteral("Erro ao atualizar dados dos estados que utilizam Responsável Técnico"), true);
  PInsereDavRelatorio(m, 6, QStringLiteral("Etiqueta de Produto"), 1);
  PAtualizaIdentidadeTabela(m, QStringLiteral("REJEICOESEMISSAO"), QStringLiteral("REJEICOESEMISSAO_BI0"),
                            QStringLiteral("GEN_REJEICOESEMISSAO_ID"));
  PAtualizaIdentidadeTabela(m, QStringLiteral("LIQLOTEPAGARPORTIPO"), QStringLiteral("LIQLOTEPAGARPORTIPO_BI0"),
                            QStringLiteral("GEN_LIQLOTEPAGARPORTIPO_ID"));
  b2304_mensagens(m);
  PInsereDavRelatorio(m, 7, QStringLiteral("Matricial"), 0);
  b2304_cfopEstorno(m);
  PInsereParaDivSeFaltar(m, QStringLiteral("ACESSOTROCAPDVPORUSUARIO"), QStringLiteral("I"), QStringLiteral("0"));
  PInsereParaDivSeFaltar(m, QStringLiteral("USUARIOSACESSOTROCAPDV"), QStringLiteral("B"), {});
  m.PExecutaSQL(QStringLiteral("UPDATE PARADIVEMP SET CAMPOINTEGER = 1 WHERE ID_DESCRICAO = "
                               "'ENVIARDADOS_STRET_ICMSSUBSTITUTO_NFE' AND ID_CODEMPRESA IN (SELECT CODEMPRESA FROM "
                               "FILIAIS WHERE ESTADO IN ('MG', 'RS'))"),
                QStringLiteral("Atualização de envio das tags de ST retido para estados MG e RS"), true);
  m.fbAtualizaGenerator(QStringLiteral("GEN_IDPERMISSAOUSUARIOTROCA"));
  m.fbAtualizaTrigger(QStringLiteral("PERMISSAOUSUARIOTROCA"), QStringLiteral("PERMISSAOUSUARIOTROCA_BI0"),
                      ttBeforeInsert, FCorpoTriggerIdentidade(QStringLiteral("GEN_IDPERMISSAOUSUARIOTROCA"), true));
}

} // namespace

void PAtualizaBanco2304(TUtilsAtualizaBD& m, const QString& nome, bool grava)
{
  m.PExecutaPasso(nome, grava, [&m] { b2304_corpo(m); }, QStringLiteral("Script 23.04"));
}

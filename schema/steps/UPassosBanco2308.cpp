#include "schema/steps/UPassosBanco2308.h"
#include "core/base/UExcecao.h"
#include "schema/UUtilsAtualizaBD.h"
#include "schema/steps/UColunasPasso.h"
#include "schema/steps/UDadosInstalacaoAtualizacao.h"
#include "schema/steps/UIdentidadeTabela.h"
#include "schema/steps/UApoioPassos17.h"
#include "schema/steps/UApoioPassosNovos.h"
#include "schema/steps/USementesPassosNovos.h"
#include <QStringList>

const QString kPassoBanco2308 = QStringLiteral("ATUALIZANDO BANCO 23.08");

namespace {

const QString kB2308TituloBeneficio =
  QStringLiteral("Erro ao atualizar estrutura de configuração dos códigos de benefício.");

void b2308_mensagens(TUtilsAtualizaBD& m)
{
  const struct {
    const char* codigo;
    QString regra;
    QString mensagem;
  } linhas[] = {
    {"922", QStringLiteral("Contra nota de Produtor só pode referenciar NF-e ou NF de Produtor Modelo 4."),
     QStringLiteral("A UF deste cliente obriga que o modelo de nota referenciada para a emissão de contra nota de "
                    "produtor seja igual a 4. Indique nesta nota uma nota referenciada que seja deste modelo.")},
    {"320", QStringLiteral("Contra nota de Produtor referencia somente NF de outro emitente."),
     QStringLiteral("Foi indicada um nota referenciada cuja Inscrição Estadual e/ou CNPJ do emitente é igual à IE "
                    "e/ou CNPJ do emitente desta contra nota de produtor.")},
    {"303", QStringLiteral("Destinatário não habilitado a operar na UF."),
     QStringLiteral("Este destinatário se encontra com o CNPJ não habilitado na UF.")},
    {"305", QStringLiteral("Destinatário bloqueado na UF."),
     QStringLiteral("Foi identificado que o destinatário desta nota está bloqueado pela UF.")},
    {"306", QStringLiteral("IE do destinatário não está ativa na UF."),
     QStringLiteral("Foi identificado que a Inscrição Estadual deste destinatário não está ativa na UF.")},
    {"624", QStringLiteral("IE Destinatário não vinculada ao CPF."),
     QStringLiteral("IE do destinatário não vinculada ao CNPJ do mesmo. Verifique a Inscrição Estadual do cliente "
                    "em: \"Cadastros > Clientes > Clientes\".")},
    {"928", QStringLiteral("Informado código de benefício fiscal para CST sem benefício fiscal [nItem: nnn]."),
     QStringLiteral("O CST informado no item não permite a utilização de benefício fiscal.")},
    {"931", QStringLiteral("CST não corresponde ao tipo de código de benefício fiscal [nItem: nnn]."),
     QStringLiteral("O código de benefício fiscal informado no item <nnn> não está incluso na lista de benefícios "
                    "permitidos para o CST informado. Verifique a tabela de código de benefício fiscal por UF "
                    "publicada no Portal Nacional da NF-e.")},
    {"934", QStringLiteral("Não informado valor do ICMS desonerado ou o Motivo de desoneração [nItem: nnn]."),
     QStringLiteral("Foi informado um código de benefício referente a desoneração no item e não foram informados o "
                    "valor do ICMS desonerado nem o motivo da desoneração.")},
    {"936", QStringLiteral("Razão Social do emitente diverge do informado no cadastro da SEFAZ."),
     QStringLiteral("Foi identificado pela SEFAZ que a razão social configurada para esta filial emitente da nota "
                    "não está de acordo com as informações cadastradas. Efetue uma consulta junto a SEFAZ para "
                    "identificar a razão social cadastrada e configure na tela de cadastro de filiais a informação "
                    "\"Razão social\" exatamente igual a descrição que constar na SEFAZ.")},
  };
  for (const auto& l : linhas) {
    const QString codigo = QString::fromLatin1(l.codigo);
    PExecutaComTitulo(m,
                                QStringLiteral("UPDATE OR INSERT INTO MENSAGENSNFE (CODIGO, TIPO, DESCRICAO_REGRA, "
                                               "MENSAGEMAMIGAVEL) VALUES (:CODIGO, 'SEFAZ', :REGRA, :MENSAGEM) "
                                               "MATCHING (CODIGO)"),
                                {{QStringLiteral("CODIGO"), codigo},
                                 {QStringLiteral("REGRA"), l.regra},
                                 {QStringLiteral("MENSAGEM"), l.mensagem}},
                                codigo == QLatin1String("936")
                                  ? QStringLiteral("Atualização de tradução  Mensagem Sefaz 936")
                                  : "Atualização de tradução de Mensagem Sefaz " + codigo);
  }
}

// Every configuration row whose state and CST an issued invoice item used is
// enabled (never for CST 00).
void b2308_habilitaUsados(TUtilsAtualizaBD& m)
{
  try {
    const QStringList pares = FLinhasDoPasso(
      m,
      QStringLiteral("SELECT DISTINCT F.ESTADO, SUBSTRING(I.CODTRIBUT FROM 2 FOR 2) FROM NFSAIDI I JOIN FILIAIS F ON "
                     "F.CODEMPRESA = I.CODEMPRESA WHERE COALESCE(I.CODTRIBUT, '') <> '' ORDER BY 1, 2"),
      '|');
    for (const QString& par : pares) {
      const QString uf = par.section('|', 0, 0), cst = par.section('|', 1, 1);
      if (cst == QLatin1String("00")) continue;
      // Reported once, by the handler below.
      PExecutaComValores(m,
                         QStringLiteral("UPDATE CODIGOBENEFICIO_CONFIG SET HABILITADO = 1 WHERE "
                                        "TIPOCODTRIBUTARIO = 0 AND UF = :UF AND CODIGOTRIBUTARIO = :CST"),
                         {{QStringLiteral("UF"), uf}, {QStringLiteral("CST"), cst}});
    }
  } catch (const EErro& e) {
    m.PReportaErro(kB2308TituloBeneficio, "Exceção: " + e.mensagem());
  }
}

void b2308_obrigatorios(TUtilsAtualizaBD& m)
{
  const auto existe = [&m](const char* chave) {
    return m.FVerificaExiste(QStringLiteral("UF||CODIGOTRIBUTARIO"), QStringLiteral("CODIGOBENEFICIO_CONFIG"), tvValor,
                             QString::fromLatin1(chave));
  };
  if (existe("RJ20"))
    m.fbAtualizaDados(QStringLiteral("A"), QStringLiteral("CODIGOBENEFICIO_CONFIG"), QStringLiteral("OBRIGATORIO=1"),
                      QStringLiteral("UF = 'RJ' and CODIGOTRIBUTARIO in ('20','30','40','51','70')"));
  if (existe("PR20"))
    m.fbAtualizaDados(QStringLiteral("A"), QStringLiteral("CODIGOBENEFICIO_CONFIG"), QStringLiteral("OBRIGATORIO=1"),
                      QStringLiteral("UF = 'PR' and CODIGOTRIBUTARIO in ('10','20','30','40','41','50','51','60','70')"));
}

void b2308_motivosDesoneracao(TUtilsAtualizaBD& m)
{
  PInsereCodigosFaltantes(
    m, QStringLiteral("MOTIVO_DESONERACAO"), QStringLiteral("CODIGO_MOTIVO,DESCRICAO_MOTIVO,CODIGOS_TRIBUTARIOS"),
    {{"1", QStringLiteral("Táxi"), "40,41,50"},
     {"3", QStringLiteral("Produtor Agropecuário"), "20,40,41,50,70,90"},
     {"4", QStringLiteral("Frotista/Locadora"), "40,41,50"},
     {"5", QStringLiteral("Diplomático/Consular"), "40,41,50"},
     {"6", QStringLiteral("Utilitários e Motocicletas da Amazônia Ocidental e Áreas de Livre Comércio"), "30,40,41,50"},
     {"7", QStringLiteral("SUFRAMA"), "30,40,41,50"},
     {"8", QStringLiteral("Venda a órgão Público"), "40,41,50"},
     {"9", QStringLiteral("Outros"), "20,30,40,41,50,70,90"},
     {"10", QStringLiteral("Deficiente Condutor"), "40,41,50"},
     {"11", QStringLiteral("Deficiente não condutor"), "40,41,50"},
     {"12", QStringLiteral("Órgão de fomento e desenvolvimento agropecuário"), "20,70,90"},
     {"16", QStringLiteral("Olimpíadas Rio 2016"), "40,41,50"},
     {"90", QStringLiteral("Solicitado pelo Fisco"), "40,41,50"}},
    true);
}

void b2308_codigosAjuste(TUtilsAtualizaBD& m)
{
  PInsereCodigosFaltantes(
    m, QStringLiteral("CODAJUSTESBCPISCOFINS"), QStringLiteral("CODIGO,DESCRICAO,DATA_INICIO"),
    {{"01", QStringLiteral("Vendas canceladas de receitas tributadas em períodos anteriores"), "2011-01-01"},
     {"02", QStringLiteral("Devoluções de vendas tributadas em períodos anteriores"), "2011-01-01"},
     {"21", QStringLiteral("ICMS a recolher sobre Operações próprias "), "2011-01-01"},
     {"41", QStringLiteral("Outros valores a excluir, vinculados a decisão judicial"), "2011-01-01"},
     {"42", QStringLiteral("Outros valores a excluir, não vinculados a decisão judicial"), "2011-01-01"}},
    false);
}

void b2308_corpo(TUtilsAtualizaBD& m)
{
  PInsereParaDivSeFaltar(m, QStringLiteral("UF_CONTRANFPRODRURALMOD4"), QStringLiteral("S"), {});
  b2308_mensagens(m);
  PCriaConfigCodigosBeneficio(m);
  b2308_habilitaUsados(m);
  b2308_obrigatorios(m);
  PInsereParaDivSeFaltar(m, QStringLiteral("LINKDOWNLOADACESSOREMOTO"), QStringLiteral("S"),
                         FLinkAcessoRemotoInstalacao());
  PInsereParaDivSeFaltar(m, QStringLiteral("NOMEAPLICATIVOACESSOREMOTO"), QStringLiteral("S"),
                         QStringLiteral("Support-LogMeInRescue.exe"));
  PInsereParaDivSeFaltar(m, QStringLiteral("TELEFONECONTATOZIV"), QStringLiteral("S"), FTelefoneSuporteInstalacao());
  PAtualizaIdentidadeTabela(m, QStringLiteral("RESTITUICAOICMSSTDEV"), QStringLiteral("RESTITUICAOICMSSTDEV_BI0"),
                            QStringLiteral("GEN_RESTITUICAOICMSSTDEV_ID"));
  PAtualizaIdentidadeTabela(m, QStringLiteral("RESTITUICAOICMSSTENTDEV"), QStringLiteral("RESTITUICAOICMSSTENTDEV_BI0"),
                            QStringLiteral("GEN_RESTITUICAOICMSSTENTDEV_ID"));
  PInsereDavRelatorio(m, 8, QStringLiteral("Agrupado por Ambiente"), 0);
  PInsereParaDivSeFaltar(m, QStringLiteral("UF_OBRIGA_CBENEF"), QStringLiteral("S"), QStringLiteral("PR,RJ,RS"));
  PInsereParaDivSeFaltar(m, QStringLiteral("UF_INFO_SEM_CBENEF"), QStringLiteral("S"), {});
  PInsereParaDivEmpFiliais(m, QStringLiteral("GERACAIXALIQUIDACAORECEBER"), QStringLiteral("I"),
                           QStringLiteral("CAMPOINTEGER"), QStringLiteral("0"), {}, QStringLiteral("0"));
  PInsereParaDivSeFaltar(m, QStringLiteral("BLOQUEIAVENDA_CBENEF"), QStringLiteral("S"), {});
  PInsereParaDivSeFaltar(m, QStringLiteral("UF_EXIGE_ICMSDESONERADO"), QStringLiteral("S"), {});
  b2308_motivosDesoneracao(m);
  PInsereParaDivEmpFiliais(m, QStringLiteral("RECEBERAVISTACOMODINHEIRO_NFE"), QStringLiteral("I"),
                           QStringLiteral("CAMPOINTEGER"), QStringLiteral("1"), {}, QStringLiteral("0"));
  PInsereParaDivSeFaltar(m, QStringLiteral("HORARIO_VERAO_ATIVO"), QStringLiteral("I"), QStringLiteral("0"));
  PAtualizaIdentidadeTabela(m, QStringLiteral("AJUSTESBCPISCOFINS"), QStringLiteral("AJUSTESBCPISCOFINS_BI0"),
                            QStringLiteral("GEN_AJUSTESBCPISCOFINS_ID"));
  b2308_codigosAjuste(m);
  PInsereParaDivSeFaltar(m, QStringLiteral("CST_AJUSTES_PIS_COFINS"), QStringLiteral("S"),
                         QStringLiteral("01,02,03,04,05,06,07,08,09,49,99"));
  PInsereParaDivSeFaltar(m, QStringLiteral("VALIDAFORMAPGTOVINCULADAAOPRAZO"), QStringLiteral("I"), QStringLiteral("0"));
}

} // namespace

void PCriaConfigCodigosBeneficio(TUtilsAtualizaBD& m)
{
  try {
    const QStringList ufs = FLinhasDoPasso(
      m, QStringLiteral("SELECT DISTINCT ESTADO FROM FILIAIS WHERE COALESCE(FILIALATIVA, 'N') = 'S'"), '|');
    for (const QString& uf : ufs)
      for (const char* c : {"10", "20", "30", "40", "41", "50", "51", "60", "70", "90"}) {
        const QString cst = QString::fromLatin1(c);
        if (m.FVerificaExiste(QStringLiteral("UF||CODIGOTRIBUTARIO"), QStringLiteral("CODIGOBENEFICIO_CONFIG"), tvValor,
                              uf + cst))
          continue;
        m.fbAtualizaDados(QStringLiteral("I"), QStringLiteral("CODIGOBENEFICIO_CONFIG"),
                          QStringLiteral("UF, CODIGOTRIBUTARIO, TIPOCODTRIBUTARIO, HABILITADO"),
                          TUtilsAtualizaBD::QuotedStr(uf) + "," + TUtilsAtualizaBD::QuotedStr(cst) + ",'0','0'");
      }
  } catch (const EErro& e) {
    m.PReportaErro(kB2308TituloBeneficio, "Exceção: " + e.mensagem());
  }
}

void PAtualizaBanco2308(TUtilsAtualizaBD& m, const QString& nome, bool grava)
{
  m.PExecutaPasso(nome, grava, [&m] { b2308_corpo(m); }, QStringLiteral("Script 23.08"));
}

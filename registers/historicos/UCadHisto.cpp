/*
 * Builds the register window of HISTPAD by configuration alone: configuracao() describes the
 * table, its key, the messages, the search grid and the printed list, and the constructor hands
 * that record to TFrmCadastro. The form's widgets are then created inside the base window's field
 * panel and bound as key and description, and PInicializa starts the window. No behaviour of the
 * base is overridden here.
 */
#include "registers/historicos/UCadHisto.h"
#include "registers/historicos/UHistoricoPadraoBO.h"
#include "registers/master/UTabelaCadastro.h"
#include "ui_UCadHisto.h"

TConfigCadastro TCadHisto::configuracao()
{
  TConfigCadastro c;
  c.nomeJanela = QStringLiteral("CadHisto");
  c.legenda = QStringLiteral("Cadastro de Históricos Padrão");
  c.tabela = QStringLiteral("HISTPAD");
  c.camposChave = {QStringLiteral("CODHISTORICO")};
  c.ordemPesquisa = {QStringLiteral("DESCRICAO")};
  c.larguraChave = THistoricoPadraoBO::kLarguraCodigo;
  c.chaveNumerica = true;
  c.primeiroCodigo = QStringLiteral("00001");
  c.tabelaIntegracao = QStringLiteral("HistPad");
  c.chaveVideo = QStringLiteral("CADHIST");
  c.msgTabelaVazia = msghistorico::kTabelaVazia;
  c.msgChaveBranco = msghistorico::kCodigoBranco;
  c.msgChaveInvalida = msghistorico::kCodigoInvalido;
  c.msgChaveNaoCadastrada = msghistorico::kCodigoNaoCadastrado;
  c.msgChaveJaCadastrada = msghistorico::kCodigoJaCadastrado;
  c.msgDescricaoBranco = msghistorico::kDescricaoBranco;
  c.msgConfirmaExclusao = msghistorico::kConfirmaExclusao;
  c.consultaHabilitaOk = true;
  c.gradeExclui = false;
  c.nomeGrade = QStringLiteral("DBGrid1");
  c.colunasGrade = {{QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), 330},
                    {QStringLiteral("CODHISTORICO"), QStringLiteral("Código"), 50}};
  c.nomeMotorLista = QStringLiteral("PFCadHisto");
  c.tituloLista = QStringLiteral("Relatorio Historico Padrao");
  c.cabecalhoLista = QStringLiteral("Codigo,000;Descricao,030");
  c.larguraLista = 77;
  c.linhaLista = {{QStringLiteral("CODHISTORICO"), 0}, {QStringLiteral("DESCRICAO"), 30}};
  return c;
}

TCadHisto::TCadHisto(QWidget* pai) : TFrmCadastro(configuracao(), pai), ui(std::make_unique<Ui::TCadHistoCampos>())
{
  // setupUi creates the edits, so it must run before the two bindings below, which pass pointers
  // it fills in.
  ui->setupUi(painelCampos());
  setCampoChave(ui->CodHistorico);
  setCampoDescricao(ui->Descricao, QStringLiteral("DESCRICAO"));
  PInicializa();
}

// Defined here because the header only forward-declares Ui::TCadHistoCampos, and unique_ptr needs
// the complete type to delete it.
TCadHisto::~TCadHisto() = default;

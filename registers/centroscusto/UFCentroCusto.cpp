/*
 * Sets up the cost-centre window and leaves the work to the shared register form. The
 * configuration takes its key width and messages from TCentroCustoBO, so the window and the rules
 * speak alike. The constructor fills the base form's panel, registers the key and the description,
 * and only then initialises. The deletion check is handed to the BO.
 */
#include "registers/centroscusto/UFCentroCusto.h"
#include "registers/centroscusto/UCentroCustoBO.h"
#include "registers/master/UTabelaCadastro.h"
#include "ui_UFCentroCusto.h"
#include <QRegularExpressionValidator>

TConfigCadastro TFCentroCusto::configuracao()
{
  TConfigCadastro c;
  c.nomeJanela = QStringLiteral("FCentroCusto");
  c.legenda = QStringLiteral("Cadastro de Centro de Custo");
  c.tabela = QStringLiteral("CENTROCUSTO");
  c.camposChave = {QStringLiteral("CENTROCUSTO")};
  c.larguraChave = TCentroCustoBO::kLarguraCodigo;
  c.chaveNumerica = true;
  c.primeiroCodigo = QStringLiteral("0000001");
  c.tabelaIntegracao = QStringLiteral("CENTROCUSTO");
  c.msgTabelaVazia = msgcentrocusto::kTabelaVazia;
  c.msgChaveBranco = msgcentrocusto::kCodigoBranco;
  c.msgChaveInvalida = msgcentrocusto::kCodigoInvalido;
  c.msgChaveNaoCadastrada = msgcentrocusto::kCodigoNaoCadastrado;
  c.msgChaveJaCadastrada = msgcentrocusto::kCodigoJaCadastrado;
  c.msgDescricaoBranco = msgcentrocusto::kDescricaoBranco;
  c.msgConfirmaExclusao = msgcentrocusto::kConfirmaExclusao;
  // The grid lists the rows by code and typed digits look for a code.
  c.nomeGrade = QStringLiteral("GridPesquisa");
  c.gradeHabilitaOk = false;  // only Voltar leaves the open grid
  c.colunasGrade = {{QStringLiteral("CENTROCUSTO"), QStringLiteral("Centro de Custo"), 90},
                    {QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), 280}};
  c.nomeMotorLista = QStringLiteral("PFCentroCusto");
  c.tituloLista = QStringLiteral("Relatorio de Centro de Custo");
  c.cabecalhoLista = QStringLiteral("Codigo,00;Descricao,10");
  c.larguraLista = 80;  // the header line (date, title, page number) needs the room
  c.linhaLista = {{QStringLiteral("CENTROCUSTO"), 0}, {QStringLiteral("DESCRICAO"), 10}};
  return c;
}

TFCentroCusto::TFCentroCusto(QWidget* pai)
  : TFrmCadastro(configuracao(), pai), ui(std::make_unique<Ui::TFCentroCustoCampos>())
{
  ui->setupUi(painelCampos());
  // Only digits are typed into the code.
  ui->CentroCusto->setValidator(
    new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), ui->CentroCusto));
  setCampoChave(ui->CentroCusto);
  setCampoDescricao(ui->Descricao, QStringLiteral("DESCRICAO"));
  PInicializa();
}

// Defined here because the header only declares Ui::TFCentroCustoCampos, and unique_ptr needs the
// complete type to delete it.
TFCentroCusto::~TFCentroCusto() = default;

QString TFCentroCusto::FMotivoEmUso()
{
  // The code comes from the table's current row, not from the typed field.
  return TCentroCustoBO(tabela()->conexao()).FMotivoNaoExcluir(tabela()->texto(QStringLiteral("CENTROCUSTO")));
}

#include "core/contabil/UMostraContas.h"
#include "ui_UMostraContas.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConexoesPrograma.h"
#include "core/bd/UConsulta.h"
#include "core/controles/UDadosMemoria.h"
#include "core/controles/UExecutorModal.h"
#include "core/controles/UServicosJanelas.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "core/mensagens/UMessageUtil.h"
#include <QApplication>
#include <QKeyEvent>

TFMostraContas::TFMostraContas(QWidget* pai)
  : QDialog(pai), ui(std::make_unique<Ui::TFMostraContas>()), m_dados(new TDadosMemoria(this))
{
  ui->setupUi(this);
  ui->DBGrid1->setDados(m_dados);
  ui->DBGrid1->adicionaColuna(QStringLiteral("CONTAANAL"), QStringLiteral("Ct. Analítica"), 120);
  ui->DBGrid1->adicionaColuna(QStringLiteral("CONTAREDU"), QStringLiteral("Ct. Reduzida"), 80);
  ui->DBGrid1->adicionaColuna(QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), 240);
  ui->DBGrid1->adicionaColuna(QStringLiteral("NATLANCAMENTOS"), QStringLiteral("Nat. Lanc."), 70);
  ui->DBGrid1->adicionaColuna(QStringLiteral("NATSALDO"), QStringLiteral("Nat. Saldo"), 70);
  ui->DBGrid1->adicionaColuna(QStringLiteral("GRAU"), QStringLiteral("Grau"), 40);
  ui->DBGrid1->adicionaColuna(QStringLiteral("CODEMPRESA"), QStringLiteral("Cod. Empresa"), 60);
  ui->DBGrid1->installEventFilter(this);
  ui->BtOk->setAutoDefault(false);
  connect(ui->BtOk, &QPushButton::clicked, this, &TFMostraContas::POk);
  connect(ui->BtCancelar, &QPushButton::clicked, this, &TFMostraContas::PCancela);
  connect(ui->DBGrid1, &QAbstractItemView::doubleClicked, this, [this] { POk(); });
}

TFMostraContas::~TFMostraContas() = default;

bool TFMostraContas::carrega(TConexaoBanco* conexao)
{
  const QString empresa = CodEmpresa.trimmed().isEmpty() ? EmpresaAtual : CodEmpresa;
  QStringList condicoes;
  if (ContasFilialAtiva) condicoes << QStringLiteral("(CodEmpresa = :PCodEmpresa)");
  if (NatLancamentos == QLatin1String("C")) {
    condicoes << QStringLiteral("(NatLancamentos In ('C', 'I'))");
    setWindowTitle(QStringLiteral("Contas Contábeis Crédito"));
  } else if (NatLancamentos == QLatin1String("D")) {
    condicoes << QStringLiteral("(NatLancamentos In ('D', 'I'))");
    setWindowTitle(QStringLiteral("Contas Contábeis Débito"));
  } else if (NatLancamentos == QLatin1String("I")) {
    condicoes << QStringLiteral("(NatLancamentos = 'I')");
    setWindowTitle(QStringLiteral("Contas Contábeis Indiferentes"));
  }
  if (NatSaldo == QLatin1String("C")) condicoes << QStringLiteral("(NatSaldo In ('C', 'I'))");
  else if (NatSaldo == QLatin1String("D")) condicoes << QStringLiteral("(NatSaldo In ('D', 'I'))");
  else if (NatSaldo == QLatin1String("I")) condicoes << QStringLiteral("(NatSaldo = 'I')");
  if (!TodasContas) condicoes << QStringLiteral("(AnalSint = 'A')");

  try {
    TConsulta q(conexao ? conexao : TConexoesPrograma::get()->DbOrvalis());
    q.SQL().Add(QStringLiteral("Select ContaRedu, ContaAnal, CodEmpresa, Descricao, NatLancamentos, NatSaldo, AnalSint, "
                               "Grau, ContaRef From ContaCt"));
    for (int i = 0; i < condicoes.size(); ++i)
      q.SQL().Add((i == 0 ? QStringLiteral("Where ") : QStringLiteral("And ")) + condicoes[i]);
    q.SQL().Add(ContasFilialAtiva ? QStringLiteral("Order By Descricao") : QStringLiteral("Order By Descricao, CodEmpresa"));
    if (ContasFilialAtiva) q.ParamByName(QStringLiteral("PCodEmpresa")).setAsString(empresa);
    q.Open();
    m_dados->carrega(q);
  } catch (const EErro&) {
    TMessageUtil::FAlerta(QStringLiteral("Erro ao tentar localizar as Contas Contábeis !"));
    return false;
  }
  if (m_dados->IsEmpty()) {
    const bool credito = NatLancamentos == QLatin1String("C"), debito = NatLancamentos == QLatin1String("D");
    if (ContasFilialAtiva)
      TMessageUtil::FInformacao(credito  ? QStringLiteral("Não localizou nenhuma Conta de Crédito na Empresa atual !")
                                : debito ? QStringLiteral("Não localizou nenhuma Conta de Débito na Empresa atual !")
                                         : QStringLiteral("Não localizou nenhuma Conta foi na Empresa atual !"));
    else
      TMessageUtil::FInformacao(credito  ? QStringLiteral("Não localizou nenhuma Conta de Crédito !")
                                : debito ? QStringLiteral("Não localizou nenhuma Conta de Débito !")
                                         : QStringLiteral("Não localizou nenhuma Conta !"));
    return false;
  }
  ui->DBGrid1->setRegistroAtual(0);
  return true;
}

int TFMostraContas::FExecuta(TConexaoBanco* conexao)
{
  if (!carrega(conexao)) {
    PCancela();
    return QDialog::Rejected;
  }
  return TExecutorModal::FExecuta(this);
}

void TFMostraContas::POk()
{
  const int linha = ui->DBGrid1->registroAtual();
  if (linha < 0 || linha >= m_dados->RecordCount()) return;
  ContaAnal = m_dados->valor(linha, QStringLiteral("CONTAANAL")).toString();
  Descricao = m_dados->valor(linha, QStringLiteral("DESCRICAO")).toString();
  ContaRedu = m_dados->valor(linha, QStringLiteral("CONTAREDU")).toInt();
  AnalSint = m_dados->valor(linha, QStringLiteral("ANALSINT")).toString();
  NatSaldo = m_dados->valor(linha, QStringLiteral("NATSALDO")).toString();
  NatLancamentos = m_dados->valor(linha, QStringLiteral("NATLANCAMENTOS")).toString();
  accept();
}

void TFMostraContas::PCancela()
{
  ContaAnal.clear();
  Descricao.clear();
  ContaRedu = 0;
  reject();
}

bool TFMostraContas::eventFilter(QObject* alvo, QEvent* evento)
{
  if (alvo == ui->DBGrid1 && evento->type() == QEvent::KeyPress) {
    const int tecla = static_cast<QKeyEvent*>(evento)->key();
    if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
      POk();
      return true;
    }
  }
  return QDialog::eventFilter(alvo, evento);
}

void TFMostraContas::showEvent(QShowEvent* evento)
{
  QDialog::showEvent(evento);
  TServicosJanelas::PAvisaExibicao(windowTitle());
}

bool FPesquisaContaContabil(const QString& codEmpresa, const QString& natureza, int& contaRedu)
{
  TFMostraContas janela(QApplication::activeWindow());
  janela.CodEmpresa = codEmpresa;
  janela.NatLancamentos = natureza;
  janela.TodasContas = false;
  if (janela.FExecuta() != QDialog::Accepted || janela.ContaAnal.isEmpty()) return false;
  contaRedu = janela.ContaRedu;
  return true;
}

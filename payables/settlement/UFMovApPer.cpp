#include "payables/settlement/UFMovApPer.h"
#include "core/base/UExcecao.h"
#include "core/controles/UCursorEspera.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "core/mensagens/UMessageUtil.h"
#include "payables/settlement/URelApInd.h"
#include <QDate>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QDate apzDataDe(const QLineEdit* e) { return QDate::fromString(e->text().trimmed(), QStringLiteral("dd/MM/yyyy")); }
bool apzEmBranco(const QLineEdit* e)
{
  QString t = e->text();
  t.remove(QLatin1Char('/'));
  return t.trimmed().isEmpty();
}

} // namespace

TFMovApPer::TFMovApPer(QWidget* pai) : TFrmBasico(pai)
{
  setObjectName(QStringLiteral("FMovApPer"));
  setWindowTitle(QStringLiteral("Emissão de AP's por Período"));
  auto data = [this](const char* nome) {
    auto* e = new QLineEdit(this);
    e->setObjectName(QString::fromLatin1(nome));
    e->setInputMask(QStringLiteral("99/99/9999"));
    e->setMaximumWidth(100);
    return e;
  };
  m_dataInic = data("DataInic");
  m_dataFim = data("DataFim");
  m_btEmitir = new QPushButton(QStringLiteral("&Emitir AP's"), this);
  m_btEmitir->setObjectName(QStringLiteral("btnEmitirAPs"));
  m_btEmitir->setAutoDefault(false);
  m_btSair = new QPushButton(QStringLiteral("&Sair"), this);
  m_btSair->setObjectName(QStringLiteral("BtSair"));
  m_btSair->setAutoDefault(false);
  connect(m_btEmitir, &QPushButton::clicked, this, &TFMovApPer::btnEmitirAPsClick);
  connect(m_btSair, &QPushButton::clicked, this, &QWidget::close);
  auto* linha = new QHBoxLayout;
  linha->addWidget(new QLabel(QStringLiteral("Período "), this));
  linha->addWidget(m_dataInic);
  linha->addWidget(new QLabel(QStringLiteral(" a "), this));
  linha->addWidget(m_dataFim);
  linha->addStretch();
  auto* botoes = new QHBoxLayout;
  botoes->addStretch();
  botoes->addWidget(m_btEmitir);
  botoes->addWidget(m_btSair);
  auto* corpo = new QVBoxLayout(this);
  corpo->addLayout(linha);
  corpo->addLayout(botoes);
  m_dataInic->setFocus();
}

TFMovApPer::~TFMovApPer() = default;

bool TFMovApPer::FValidaPeriodo()
{
  for (QLineEdit* e : {m_dataInic, m_dataFim}) {
    if (apzDataDe(e).isValid()) continue;
    if (apzEmBranco(e)) {
      e->setText(e == m_dataInic ? QStringLiteral("01/01/1901") : QStringLiteral("01/01/2999"));
      continue;
    }
    TMessageUtil::FAlerta(QStringLiteral("Data Inválida !"));
    e->clear();
    TMessageUtil::PFoco(e);
    return false;
  }
  if (apzDataDe(m_dataInic) > apzDataDe(m_dataFim)) {
    TMessageUtil::FAlerta(QStringLiteral("Data Final deverá ser maior que a Data Inicial !"));
    TMessageUtil::PFoco(m_dataFim);
    return false;
  }
  return true;
}

void TFMovApPer::btnEmitirAPsClick()
{
  if (!FValidaPeriodo()) return;
  TFiltroAp f;
  f.CodEmpresa = EmpresaAtual;
  f.DataIni = apzDataDe(m_dataInic);
  f.DataFim = apzDataDe(m_dataFim);
  f.Marcador = QStringLiteral("S");
  try {
    TCursorEspera espera;
    m_lista = TAutorizacaoPagamento::FPesquisa(conexao(), f);
  } catch (const EErro& e) {
    TMessageUtil::FErro(QStringLiteral("Houve um erro ao buscar dos documentos a pagar.\r\n") + e.mensagem() +
                        QStringLiteral("\r\n") + e.nomeClasse());
    return;
  }
  if (m_lista.isEmpty()) {
    TMessageUtil::FAlerta(QStringLiteral("Nenhum documento encontrado."));
    TMessageUtil::PFoco(m_dataInic);
    return;
  }
  if (!TMessageUtil::FConfirmacao(QStringLiteral("Foram encontrados %1 documentos.\rConfirma a emissão das AP's?")
                                    .arg(m_lista.size())))
    return;
  try {
    if (!TAutorizacaoPagamento::FGravaNumeroAP(conexao(), m_lista, false, TAutorizacaoPagamento::TRotina::Periodo))
      return;
  } catch (const EErro& e) {
    TMessageUtil::FErro(QStringLiteral("Houve um erro ao imprimir as AP's.\r\n") + e.mensagem() +
                        QStringLiteral("\r\n") + e.nomeClasse());
    return;
  }
  TRelApInd::PImprime(m_lista, TRelApInd::FNomeEmpresa(conexao()), this);
  m_lista.clear();
  m_dataInic->clear();
  m_dataFim->clear();
  TMessageUtil::PFoco(m_dataInic);
}

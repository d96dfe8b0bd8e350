#include "payables/settlement/UFListaAp.h"
#include "core/base/UExcecao.h"
#include "core/controles/UCursorEspera.h"
#include "core/controles/UExecutorModal.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "core/mensagens/UMessageUtil.h"
#include "payables/settlement/URelApInd.h"
#include <QCheckBox>
#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

QDate apzListaData(const QLineEdit* e) { return QDate::fromString(e->text().trimmed(), QStringLiteral("dd/MM/yyyy")); }
bool apzListaBranco(const QLineEdit* e)
{
  QString t = e->text();
  t.remove(QLatin1Char('/'));
  return t.trimmed().isEmpty();
}

} // namespace

TFListaAp::TFListaAp(TModo modo, QWidget* pai) : TFrmBasico(pai), m_modo(modo)
{
  const bool re = modo == TModo::Reimpressao;
  setObjectName(re ? QStringLiteral("frmReimprimeAP") : QStringLiteral("FAutorizaPag"));
  setWindowTitle(re ? QStringLiteral("Reimpressão de AP's") : QStringLiteral("Emissão de AP´s Automática"));
  auto edit = [this](const char* nome, int tamanho, bool data = false) {
    auto* e = new QLineEdit(this);
    e->setObjectName(QString::fromLatin1(nome));
    if (data) e->setInputMask(QStringLiteral("99/99/9999"));
    else e->setMaxLength(tamanho);
    return e;
  };
  m_dataIni = edit("edtDataIni", 10, true);
  m_dataFim = edit("edtDataFim", 10, true);
  m_fornec = edit("edtCodFornec", 6);
  m_tipo = edit("edtTipoDocto", 2);
  m_docto = edit("edtCodDocto", 15);
  auto* filtros = new QGridLayout;
  filtros->addWidget(new QLabel(QStringLiteral("Período"), this), 0, 0);
  auto* periodo = new QHBoxLayout;
  periodo->addWidget(m_dataIni);
  periodo->addWidget(new QLabel(QStringLiteral(" a "), this));
  periodo->addWidget(m_dataFim);
  filtros->addLayout(periodo, 0, 1);
  filtros->addWidget(new QLabel(QStringLiteral("Fornecedor"), this), 1, 0);
  filtros->addWidget(m_fornec, 1, 1);
  filtros->addWidget(new QLabel(QStringLiteral("Tipo Docto"), this), 2, 0);
  filtros->addWidget(m_tipo, 2, 1);
  filtros->addWidget(new QLabel(QStringLiteral("Documento"), this), 3, 0);
  filtros->addWidget(m_docto, 3, 1);
  if (re) {
    m_codAp = edit("edtCodAP", 12);
    filtros->addWidget(new QLabel(QStringLiteral("Autorização "), this), 4, 0);
    filtros->addWidget(m_codAp, 4, 1);
  } else {
    m_todas = new QRadioButton(QStringLiteral("Todas"), this);
    m_todas->setObjectName(QStringLiteral("rbTodas"));
    m_somenteAtiva = new QRadioButton(QStringLiteral("Somente ativa"), this);
    m_somenteAtiva->setObjectName(QStringLiteral("rbSomenteAtiva"));
    m_todas->setChecked(true);
    filtros->addWidget(new QLabel(QStringLiteral("Cosiderar Filial(is)"), this), 4, 0);
    auto* filiais = new QHBoxLayout;
    filiais->addWidget(m_todas);
    filiais->addWidget(m_somenteAtiva);
    filtros->addLayout(filiais, 4, 1);
  }
  for (QLineEdit* e : {m_fornec, m_tipo, m_docto, m_codAp})
    if (e) connect(e, &QLineEdit::textEdited, e, [e](const QString& t) {
      if (e->objectName() != QLatin1String("edtCodFornec") && t != t.toUpper()) e->setText(t.toUpper());
    });

  m_marcarTodos = new QCheckBox(re ? QStringLiteral("Marcar todos") : QStringLiteral("Marcar Todos"), this);
  m_marcarTodos->setObjectName(QStringLiteral("chkMarcarTodos"));
  connect(m_marcarTodos, &QCheckBox::toggled, this, [this](bool v) {
    if (m_atualizando) return;
    for (auto& i : m_lista) i.Marcador = v ? QStringLiteral("S") : QStringLiteral("N");
    PMostraLista();
  });

  QStringList titulos{QString(), QStringLiteral("Filial"), QStringLiteral("Cód. Fornec."),
                      QStringLiteral("Nome Fornecedor")};
  if (re) titulos << QStringLiteral("Cód. Autorização");
  titulos << QStringLiteral("Tipo") << QStringLiteral("Documento") << QStringLiteral("Valor")
          << QStringLiteral("Vencimento");
  m_grade = new QTableWidget(0, int(titulos.size()), this);
  m_grade->setObjectName(QStringLiteral("dbgDocupagAP"));
  m_grade->setHorizontalHeaderLabels(titulos);
  m_grade->setSelectionBehavior(QAbstractItemView::SelectRows);
  m_grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
  m_grade->verticalHeader()->hide();
  m_grade->setColumnWidth(0, 22);
  connect(m_grade, &QTableWidget::cellDoubleClicked, this, [this](int l, int) {
    if (l >= 0 && l < m_lista.size()) PMarca(l, !m_lista[l].marcado());
  });

  auto botao = [this](const char* nome, const QString& texto) {
    auto* b = new QPushButton(texto, this);
    b->setObjectName(QString::fromLatin1(nome));
    b->setAutoDefault(false);
    return b;
  };
  m_btPesquisar = botao(re ? "btnLocalizar" : "btnPesquisar", re ? QStringLiteral("&Localizar") : QStringLiteral("&Pesquisar"));
  m_btAcao = botao(re ? "btnImprimirAPs" : "btnEmitirAPs", re ? QStringLiteral("&Imprimir") : QStringLiteral("&Emitir AP's"));
  m_btAcao->setEnabled(false);
  m_btSair = botao("btnSair", QStringLiteral("&Sair"));
  connect(m_btPesquisar, &QPushButton::clicked, this, &TFListaAp::btnPesquisarClick);
  connect(m_btAcao, &QPushButton::clicked, this, &TFListaAp::btnAcaoClick);
  connect(m_btSair, &QPushButton::clicked, this, &QWidget::close);
  auto* botoes = new QHBoxLayout;
  botoes->addWidget(m_marcarTodos);
  botoes->addStretch();
  botoes->addWidget(m_btPesquisar);
  botoes->addWidget(m_btAcao);
  if (!re) {
    m_btReimprimir = botao("btnReimprimir", QStringLiteral("&Reimprimir"));
    connect(m_btReimprimir, &QPushButton::clicked, this, [this] {
      auto* r = new TfrmReimprimeAP(this);
      r->setWindowFlag(Qt::Window);
      r->setAttribute(Qt::WA_DeleteOnClose);
      r->show();
    });
    botoes->addWidget(m_btReimprimir);
  }
  botoes->addWidget(m_btSair);
  auto* corpo = new QVBoxLayout(this);
  corpo->addLayout(filtros);
  corpo->addWidget(m_grade, 1);
  corpo->addLayout(botoes);
  corpo->addWidget(new QLabel(QStringLiteral("Pressione <DEL> para deletar um documento"), this));
  resize(820, 520);
}

TFListaAp::~TFListaAp() = default;

QLineEdit* TFListaAp::campo(const char* nome) const { return findChild<QLineEdit*>(QString::fromLatin1(nome)); }

bool TFListaAp::FValidaDatas(QDate& ini, QDate& fim)
{
  for (QLineEdit* e : {m_dataIni, m_dataFim}) {
    if (apzListaData(e).isValid()) continue;
    if (apzListaBranco(e)) {
      e->setText(e == m_dataIni ? QStringLiteral("01/01/1901") : QStringLiteral("01/01/2999"));
      continue;
    }
    TMessageUtil::FAlerta(QStringLiteral("Data inválida."));
    e->clear();
    TMessageUtil::PFoco(e);
    return false;
  }
  ini = apzListaData(m_dataIni);
  fim = apzListaData(m_dataFim);
  if (ini > fim) {
    TMessageUtil::FAlerta(QStringLiteral("Data inicial deverá ser menor que a data final."));
    m_dataIni->clear();
    TMessageUtil::PFoco(m_dataIni);
    return false;
  }
  return true;
}

void TFListaAp::btnPesquisarClick()
{
  const bool re = m_modo == TModo::Reimpressao;
  m_atualizando = true;
  m_marcarTodos->setChecked(false);
  m_atualizando = false;
  m_lista.clear();
  PMostraLista();
  TFiltroAp f;
  f.Reimpressao = re;
  if (!m_fornec->text().trimmed().isEmpty()) {
    m_fornec->setText(m_fornec->text().trimmed().rightJustified(6, QLatin1Char('0')));
    f.CodFornec = m_fornec->text();
  }
  f.TipoDocto = m_tipo->text().trimmed();
  f.CodDocto = m_docto->text().trimmed();
  if (re) f.NumeroAp = m_codAp->text().trimmed();
  if (!FValidaDatas(f.DataIni, f.DataFim)) return;
  f.CodEmpresa = (re || m_somenteAtiva->isChecked()) ? EmpresaAtual : QString();
  TListaAp achados;
  try {
    TCursorEspera espera;
    achados = TAutorizacaoPagamento::FPesquisa(conexao(), f);
  } catch (const EErro& e) {
    TMessageUtil::FErro((re ? QStringLiteral("Houve um erro ao buscar as autorizações de pagamento.\r\n")
                            : QStringLiteral("Houve um erro ao buscar os documentos a pagar.\r\n")) +
                        e.mensagem() + QStringLiteral("\r\n") + e.nomeClasse());
    return;
  }
  if (achados.isEmpty()) {
    TMessageUtil::FAlerta(re ? QStringLiteral("Nenhuma autorização encontrada.") : QStringLiteral("Nenhum documento encontrado."));
    m_btAcao->setEnabled(false);
    return;
  }
  const bool exato = !f.CodDocto.isEmpty() && !f.CodDocto.contains(QLatin1Char('%'));
  for (const TItemAp& i : achados) {
    // Movements of the other order are not authorised from here.
    if (!re && i.Ordem == QLatin1String("2")) {
      if (exato) {
        TMessageUtil::FAlerta(QStringLiteral("Movimentos incompatíveis."));
        PMostraLista();
        return;
      }
      continue;
    }
    m_lista << i;
  }
  PMostraLista();
  m_btAcao->setEnabled(!m_lista.isEmpty());
  if (!m_lista.isEmpty()) m_grade->setFocus();
}

void TFListaAp::PMostraLista()
{
  const bool re = m_modo == TModo::Reimpressao;
  m_grade->setRowCount(int(m_lista.size()));
  for (int l = 0; l < m_lista.size(); ++l) {
    const TItemAp& i = m_lista.at(l);
    QStringList v{i.marcado() ? QStringLiteral("✔") : QString(), i.CodEmpresa.trimmed(), i.CodFornec,
                  i.NomeFornec.trimmed()};
    if (re) v << i.NumeroAp.trimmed();
    v << i.TipoDocto << i.CodDocto << QLocale::system().toString(i.ValorDocto, 'f', 2)
      << i.DtVencimento.toString(QStringLiteral("dd/MM/yyyy"));
    for (int c = 0; c < v.size(); ++c) {
      auto* it = new QTableWidgetItem(v[c]);
      if (c == (re ? 7 : 6)) it->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      m_grade->setItem(l, c, it);
    }
  }
}

void TFListaAp::PAtualizaMarcarTodos()
{
  bool todos = !m_lista.isEmpty();
  for (const auto& i : m_lista)
    if (!i.marcado()) todos = false;
  m_atualizando = true;
  m_marcarTodos->setChecked(todos);
  m_atualizando = false;
  m_btAcao->setEnabled(!m_lista.isEmpty());
}

void TFListaAp::PMarca(int linha, bool marcado)
{
  if (linha < 0 || linha >= m_lista.size()) return;
  m_lista[linha].Marcador = marcado ? QStringLiteral("S") : QStringLiteral("N");
  PMostraLista();
  PAtualizaMarcarTodos();
}

void TFListaAp::PExclui(int linha)
{
  if (linha < 0 || linha >= m_lista.size()) return;
  m_lista.removeAt(linha);
  PMostraLista();
  PAtualizaMarcarTodos();
}

void TFListaAp::keyPressEvent(QKeyEvent* e)
{
  if (m_grade->hasFocus() && m_grade->currentRow() >= 0) {
    if (e->key() == Qt::Key_Delete) return PExclui(m_grade->currentRow());
    if (e->key() == Qt::Key_Space) {
      const int l = m_grade->currentRow();
      return PMarca(l, !m_lista[l].marcado());
    }
  }
  TFrmBasico::keyPressEvent(e);
}

void TFListaAp::btnAcaoClick()
{
  const bool re = m_modo == TModo::Reimpressao;
  bool marcado = false;
  for (const auto& i : m_lista)
    if (i.marcado()) marcado = true;
  if (!re && m_lista.isEmpty()) {
    TMessageUtil::FAlerta(QStringLiteral("Não existem dados para serem impressos."));
    return;
  }
  if (!marcado) {
    TMessageUtil::FAlerta(re ? QStringLiteral("Nenhuma autorização foi selecionada para reimpressão.")
                             : QStringLiteral("Nenhum documento foi selecionado para impressão."));
    return;
  }
  if (!re) {
    try {
      if (!TAutorizacaoPagamento::FGravaNumeroAP(conexao(), m_lista, true, TAutorizacaoPagamento::TRotina::Automatica))
        return;
    } catch (const EErro& e) {
      TMessageUtil::FErro(e.mensagem());
      return;
    }
  }
  TRelApInd::PImprime(m_lista, TRelApInd::FNomeEmpresa(conexao()), this);
  if (re) return;
  m_lista.clear();
  PMostraLista();
  for (QLineEdit* e : {m_dataIni, m_dataFim, m_fornec, m_tipo, m_docto}) e->clear();
  PAtualizaMarcarTodos();
}

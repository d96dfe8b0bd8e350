#include "purchasing/janelas/UEtqMat.h"
#include "purchasing/janelas/UFPesqMat.h"
#include "registers/master/UFrmCadastro.h"
#include "reporting/labels/UPintorEtiquetas.h"
#include "reporting/textprint/UTelaImp.h"
#include "reporting/textprint/UVariaveisImpressao.h"
#include "purchasing/janelas/UControlesMateriais.h"
#include "core/base/UExcecao.h"
#include "core/controles/UCursorEspera.h"
#include "core/funcoes/UTexto.h"
#include "core/mensagens/UMessageUtil.h"
#include "core/controles/UFuncoesForm.h"
#include <QAbstractItemView>
#include <QPointer>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

const QStringList kTitulos = {QStringLiteral("Material"), QStringLiteral("Descricao"), QStringLiteral("Unidade"),
                              QStringLiteral("Nº Etq.")};

// The label sheet: A4 without margins, three columns of 7 cm by ten rows of 2.97 cm.
constexpr int kColunasFolha = 3;
constexpr int kLinhas = 10;
constexpr double kLargura = 7.0;
constexpr double kAltura = 2.97;

} // namespace

TEtqMat::TEtqMat(QWidget* pai) : TFrmBasico(pai)
{
  setObjectName(QStringLiteral("EtqMat"));
  setWindowTitle(QStringLiteral("Etiqueta de Materiais"));

  QGroupBox* ordem = materiais::FNovaOrdem(this, QStringLiteral("Ordem"), m_alfabetica, m_numerica);

  m_codMatIni = materiais::FNovoEdit(this, "CodMatIni", 6);
  m_mostraIni = materiais::FNovoEdit(this, "MostraMatIni", 0, true);
  m_codMatFim = materiais::FNovoEdit(this, "CodMatFim", 6);
  m_mostraFim = materiais::FNovoEdit(this, "MostraMatFim", 0, true);
  m_codGrupo = materiais::FNovoEdit(this, "Codgrupo", 3);
  m_grupo = materiais::FNovaLista(this, "MostraGrupo");
  m_codSubGrupo = materiais::FNovoEdit(this, "CodSubGrupo", 3);
  m_subGrupo = materiais::FNovaLista(this, "MostraSubGrupo");
  m_local = materiais::FNovoEdit(this, "Local", 8);
  m_locais = materiais::FNovaLista(this, "MostraLocal");

  QGridLayout* g = materiais::FNovaGradeFiltros(
    this, {{"Material Inicial:", m_codMatIni, m_mostraIni}, {"Material Final:", m_codMatFim, m_mostraFim},
           {"Grupo:", m_codGrupo, m_grupo}, {"Sub-Grupo:", m_codSubGrupo, m_subGrupo},
           {"Localização", m_local, m_locais}});

  auto* tipo = new QGroupBox(QStringLiteral("Tipo de Etiqueta"), this);
  tipo->setObjectName(QStringLiteral("TipoEtq"));
  auto* modelo = new QRadioButton(QStringLiteral("DeskJet (Codigo de Barra) Modelo1"), tipo);
  modelo->setChecked(true);
  (new QVBoxLayout(tipo))->addWidget(modelo);

  auto* rotNumero = new QLabel(QStringLiteral("Quantidade de Etiquetas por Produto:"), this);
  m_numeroEtiquetas = new QSpinBox(this);
  m_numeroEtiquetas->setObjectName(QStringLiteral("NumeroEtiquetas"));
  m_numeroEtiquetas->setRange(0, 99);
  m_numeroEtiquetas->setAlignment(Qt::AlignRight);
  m_numeroEtiquetas->setButtonSymbols(QAbstractSpinBox::NoButtons);
  m_numeroEtiquetas->setValue(1);
  rotNumero->setBuddy(m_numeroEtiquetas);

  auto* botoes = new QHBoxLayout;
  const struct {
    const char* nome;
    const char* texto;
  } defs[] = {{"BtProcessar", "Processar Filtro"}, {"BtImprimir", "Imprimir Etiquetas"}, {"Limpar", "Limpar"},
              {"BtSair", "Sair"}};
  QPushButton* bts[4];
  for (int i = 0; i < 4; ++i) {
    bts[i] = new QPushButton(QString::fromLatin1(defs[i].texto), this);
    bts[i]->setObjectName(QString::fromLatin1(defs[i].nome));
    bts[i]->setToolTip(QString::fromLatin1(defs[i].texto));
    bts[i]->setAutoDefault(false);
    botoes->addWidget(bts[i]);
  }
  botoes->addStretch(1);
  botoes->addWidget(rotNumero);
  botoes->addWidget(m_numeroEtiquetas);

  m_grade = new QTableWidget(1, 4, this);
  m_grade->setObjectName(QStringLiteral("GridMat"));
  m_grade->setHorizontalHeaderLabels(kTitulos);
  const int larguras[] = {69, 282, 96, 77};
  for (int i = 0; i < 4; ++i) m_grade->setColumnWidth(i, larguras[i]);
  m_grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
  m_grade->verticalHeader()->hide();

  auto* topo = new QHBoxLayout;
  auto* esquerda = new QVBoxLayout;
  esquerda->addWidget(ordem);
  esquerda->addLayout(g);
  topo->addLayout(esquerda, 1);
  topo->addWidget(tipo);
  auto* l = new QVBoxLayout(this);
  l->addLayout(topo);
  l->addLayout(botoes);
  l->addWidget(m_grade, 1);
  setTamanhoInicial(QSize(542, 351));

  QWidget* ordemTab[] = {m_alfabetica, m_numerica,    m_codMatIni, m_codMatFim, m_codGrupo, m_grupo,
                         m_codSubGrupo, m_subGrupo,   m_local,     m_locais,    modelo,     bts[0],
                         bts[1],       bts[2],        bts[3],      m_grade,     m_numeroEtiquetas};
  for (size_t i = 1; i < std::size(ordemTab); ++i) setTabOrder(ordemTab[i - 1], ordemTab[i]);

  connect(bts[0], &QPushButton::clicked, this, &TEtqMat::BtProcessarClick);
  connect(bts[1], &QPushButton::clicked, this, &TEtqMat::BtImprimirClick);
  connect(bts[2], &QPushButton::clicked, this, &TEtqMat::LimparClick);
  connect(bts[3], &QPushButton::clicked, this, &QWidget::close);
  // Typing a code selects it, as typed, in its list.
  for (auto [edit, lista] : {std::pair{m_codGrupo, m_grupo}, std::pair{m_codSubGrupo, m_subGrupo},
                             std::pair{m_local, m_locais}})
    connect(edit, &QLineEdit::textEdited, this, [lista](const QString& t) { materiais::PSelecionaNaLista(lista, t); });
  connect(m_grupo, &QComboBox::activated, this, [this] { m_codGrupo->setText(m_grupo->currentData().toString()); });
  connect(m_subGrupo, &QComboBox::activated, this,
          [this] { m_codSubGrupo->setText(m_subGrupo->currentData().toString()); });
  connect(m_locais, &QComboBox::activated, this, [this] { m_local->setText(m_locais->currentData().toString()); });

  // MatTmp with the columns of MATERIAIS; a failure here fails the window's creation.
  m_matTmp.PCria(materiais::FColunasMateriais(conexao()));
  materiais::PPreencheLista(m_grupo, materiais::FGruposMateriais(conexao()));
  materiais::PPreencheLista(m_locais, materiais::FLocaisMateriais(conexao()));
  PCarregaSubGrupos();
}

TEtqMat::~TEtqMat() = default;

void TEtqMat::showEvent(QShowEvent* evento)
{
  TFrmBasico::showEvent(evento);
  if (!m_posicionada) m_posicionada = PPosicionaJanelaCadastro(this);
}

void TEtqMat::PCarregaSubGrupos()
{
  // Only the subgroups of the group as typed: a subgroup code means nothing
  // without its group, so no group lists none.
  const QString grupo = m_codGrupo->text().trimmed();
  materiais::PPreencheLista(m_subGrupo, grupo.isEmpty() ? materiais::TListaCodigos{}
                                                        : materiais::FSubGruposMateriais(conexao(), grupo));
  materiais::PSelecionaNaLista(m_subGrupo, m_codSubGrupo->text().trimmed());
}

QLineEdit* TEtqMat::FCodigoDaLista(const QComboBox* lista) const
{
  if (lista == m_grupo) return m_codGrupo;
  if (lista == m_subGrupo) return m_codSubGrupo;
  return m_local;
}

bool TEtqMat::eventFilter(QObject* alvo, QEvent* evento)
{
  if (FEventoDasListas(alvo, evento)) return true;
  return TFrmBasico::eventFilter(alvo, evento);
}

bool TEtqMat::FEventoDasListas(QObject* alvo, QEvent* evento)
{
  const auto listas = {m_grupo, m_subGrupo, m_locais};
  if (evento->type() == QEvent::KeyRelease) m_teclaNaLista = false;
  // Esc on an open list empties its code and goes back to it.
  if (QComboBox* lista = materiais::FListaAbertaDaTecla(alvo, evento, Qt::Key_Escape, listas)) {
    evento->accept();
    m_teclaNaLista = true;
    lista->hidePopup();
    QLineEdit* codigo = FCodigoDaLista(lista);
    codigo->clear();
    TMessageUtil::PFoco(codigo);
    return true;
  }
  if (materiais::FListaAbertaDaTecla(alvo, evento, Qt::Key_Return, listas)
      || materiais::FListaAbertaDaTecla(alvo, evento, Qt::Key_Enter, listas))
    m_teclaNaLista = true;
  const QEvent::Type tipo = evento->type();
  if (tipo == QEvent::Show || tipo == QEvent::Hide) {
    for (QComboBox* lista : listas) {
      QAbstractItemView* v = lista->view();
      if (!v || alvo != v->window() || v->window() == window()) continue;
      if (tipo == QEvent::Show) {
        // Dropped down, the list's selection moves one step down at once.
        const int linha = qMin(v->currentIndex().isValid() ? v->currentIndex().row() + 1 : 0, lista->count() - 1);
        if (linha >= 0) v->setCurrentIndex(v->model()->index(linha, lista->modelColumn()));
      } else if (!m_teclaNaLista) {
        // Closed by the mouse, the list moves the focus on.
        QPointer<QComboBox> l(lista);
        QMetaObject::invokeMethod(this, [this, l] {
          if (l && focusWidget() == l) PMoveFoco(this, true);
        }, Qt::QueuedConnection);
      }
    }
    return false;
  }
  if (tipo == QEvent::FocusIn) {
    if (alvo == m_codSubGrupo) PCarregaSubGrupos();
    // Entered with Enter, a list drops down: the group and location lists
    // only while their code is empty, the subgroup list always.
    auto* lista = qobject_cast<QComboBox*>(alvo);
    if (lista && FEnterEmCurso() && (lista == m_grupo || lista == m_subGrupo || lista == m_locais)
        && (lista == m_subGrupo || FCodigoDaLista(lista)->text().trimmed().isEmpty()))
      lista->showPopup();
  }
  return false;
}

materiais::TFiltroEtiquetas TEtqMat::filtro(bool processando, const QString& codMat) const
{
  materiais::TFiltroEtiquetas f;
  f.processando = processando;
  f.numerica = m_numerica->isChecked();
  f.descIni = m_mostraIni->text();
  f.descFim = m_mostraFim->text();
  f.codIni = m_codMatIni->text().trimmed();
  f.codFim = m_codMatFim->text().trimmed();
  f.codMat = codMat;
  f.codGrupo = m_codGrupo->text().trimmed();
  f.codSubGrupo = m_codSubGrupo->text().trimmed();
  f.codLocal = m_local->text().trimmed();
  return f;
}

bool TEtqMat::CodMatExit2(QLineEdit* codigo, QLineEdit* descricao)
{
  if (!codigo->isEnabled()) return true;
  if (codigo->text().trimmed().isEmpty() && !FPesqMat) {
    if (FAbrePesquisaMaterial(this)) {
      codigo->setText(CodMatEscolhido);
      descricao->setText(DescMatEscolhido);
      CodMatEscolhido.clear();
      DescMatEscolhido.clear();
    } else {
      TMessageUtil::PFoco(codigo);
      return false;
    }
  }
  if (codigo->text().trimmed().isEmpty()) return true;
  codigo->setText(FZeroEsquerda(codigo->text(), 6));
  const materiais::TMateriaisSelecionados m = materiais::FMateriaisEtiquetas(conexao(), filtro(false, codigo->text()));
  if (!m.linhas.isEmpty()) {
    descricao->setText(m.linhas.first().value(m.coluna(QStringLiteral("DESCRICAO"))).toString());
    return true;
  }
  TMessageUtil::FAlerta(QStringLiteral("Produto Inválido !"));
  codigo->clear();
  descricao->clear();
  TMessageUtil::PFoco(codigo);
  return false;
}

bool TEtqMat::CodigoExit2(QLineEdit* codigo, QComboBox* lista, int largura, bool soInteiro, const QString& mensagem)
{
  const QString t = codigo->text().trimmed();
  if (!codigo->isEnabled() || t.isEmpty()) return true;
  // Location codes follow the register: only a code typed as an integer is zero-padded.
  codigo->setText(!soInteiro || FEhInteiro(t) ? FZeroEsquerda(t, largura) : t.toUpper());
  if (lista->findData(codigo->text()) < 0) {
    TMessageUtil::FAlerta(mensagem);
    codigo->clear();
    materiais::PSelecionaNaLista(lista, {});
    TMessageUtil::PFoco(codigo);
    return false;
  }
  materiais::PSelecionaNaLista(lista, codigo->text());
  return true;
}

bool TEtqMat::FTeclaEnter()
{
  QWidget* foco = focusWidget();
  try {
    bool aceito = true;
    if (foco == m_codMatIni) aceito = CodMatExit2(m_codMatIni, m_mostraIni);
    else if (foco == m_codMatFim) aceito = CodMatExit2(m_codMatFim, m_mostraFim);
    else if (foco == m_codGrupo) {
      aceito = CodigoExit2(m_codGrupo, m_grupo, 3, false, QStringLiteral("Grupo Não Cadastrado !"));
    } else if (foco == m_codSubGrupo) {
      PCarregaSubGrupos();
      aceito = CodigoExit2(m_codSubGrupo, m_subGrupo, 3, false, QStringLiteral("Codigo SubGrupo não cadastrado !"));
    } else if (foco == m_local)
      aceito = CodigoExit2(m_local, m_locais, 8, true, QStringLiteral("Local Não Cadastrado !"));
    if (!aceito) return true;
  } catch (const EErro& e) {
    TMessageUtil::FErro(e.mensagem());
    return true;
  }
  return TFrmBasico::FTeclaEnter();
}

void TEtqMat::PLimpaGrid()
{
  m_grade->clearContents();
  m_grade->setRowCount(1);
  m_grade->setHorizontalHeaderLabels(kTitulos);
}

void TEtqMat::PMontaGrid()
{
  PLimpaGrid();
  TCursorEspera espera;
  const materiais::TMateriaisSelecionados m = materiais::FMateriaisEtiquetas(conexao(), filtro(true));
  const int cCod = m.coluna(QStringLiteral("CODMAT")), cDesc = m.coluna(QStringLiteral("DESCRICAO")),
            cUn = m.coluna(QStringLiteral("UNIDADESAIDA"));
  const QString quantidade = QString::number(m_numeroEtiquetas->value());
  for (const QVariantList& linha : m.linhas) {
    const int r = m_grade->rowCount() - 1;
    const QString valores[] = {linha.value(cCod).toString(), linha.value(cDesc).toString(), linha.value(cUn).toString(),
                               quantidade};
    for (int c = 0; c < 4; ++c) m_grade->setItem(r, c, new QTableWidgetItem(valores[c]));
    m_grade->setRowCount(r + 2);
  }
}

void TEtqMat::BtProcessarClick()
{
  if (m_numeroEtiquetas->value() == 0) m_numeroEtiquetas->setValue(1);
  try {
    PMontaGrid();
  } catch (const EErro& e) {
    TMessageUtil::FErro(e.mensagem());
  }
}

void TEtqMat::PPreencheMatTmp()
{
  if (!m_matTmp.Active()) m_matTmp.PCria(materiais::FColunasMateriais(conexao()));
  m_matTmp.PLimpa();
  for (int r = 0; r < m_grade->rowCount(); ++r) {
    const QTableWidgetItem* cod = m_grade->item(r, 0);
    if (!cod || cod->text().trimmed().isEmpty()) continue;
    const materiais::TMateriaisSelecionados m = materiais::FMateriaisEtiquetas(conexao(), filtro(false, cod->text()));
    if (m.linhas.isEmpty()) continue;
    const QTableWidgetItem* qt = m_grade->item(r, 3);
    const int quantas = qt ? qt->text().toInt() : 0;
    for (int i = 0; i < quantas; ++i) m_matTmp.PAcrescenta(m.linhas.first());
  }
}

void TEtqMat::PMontaEtiquetas(const TMatTmp& tabela, TPintorEtiquetas& pintor)
{
  const int cCod = tabela.colunas().indexOf(QStringLiteral("CODMAT"));
  const int cDesc = tabela.colunas().indexOf(QStringLiteral("DESCRICAO"));
  const QList<QStringList> linhas = tabela.FLinhas();
  for (int i = 0; i < linhas.size(); ++i) {
    const int naPagina = i % (kColunasFolha * kLinhas);
    if (i > 0 && naPagina == 0) pintor.novaPagina();
    const double x = (naPagina % kColunasFolha) * kLargura + 0.4;
    const double y = (naPagina / kColunasFolha) * kAltura + 0.3;
    const QString codigo = linhas[i].value(cCod);
    pintor.setFonte(8);
    pintor.setNegrito(true);
    pintor.vaiPara(x, y);
    pintor.textoEsquerda(x, codigo);
    pintor.setNegrito(false);
    pintor.novaLinha();
    pintor.textoEsquerda(x, linhas[i].value(cDesc).left(30));
    pintor.codigoBarras(TModeloCodigoBarras::Codigo128, x, y + 0.9, 1.2, 0.02, codigo, false, false);
  }
}

void TEtqMat::BtImprimirClick()
{
  TTelaImp* tela = TTelaImp::instancia();
  QPushButton* configurar = tela->findChild<QPushButton*>(QStringLiteral("BtConfigurar"));
  if (configurar) configurar->setEnabled(false);
  tela->setChave(objectName());
  tela->ShowModal();
  if (configurar) configurar->setEnabled(true);
  if (OpcaoImpressao == u"C") {
    show();
    raise();
    LimparClick();
    return;
  }
  if (OpcaoImpressao != u"V" && OpcaoImpressao != u"I") return;
  try {
    PPreencheMatTmp();
  } catch (const EErro& e) {
    TMessageUtil::FErro(e.mensagem());
    return;
  }
  if (m_matTmp.RecordCount() == 0) {
    TMessageUtil::FAlerta(QStringLiteral("Nenhuma etiqueta a imprimir: processe o filtro antes."));
    return;
  }
  TPintorEtiquetas pintor;
  PMontaEtiquetas(m_matTmp, pintor);
  pintor.PImprime(OpcaoImpressao == u"V", windowTitle(), this);
}

void TEtqMat::PLimpaCampos()
{
  m_alfabetica->setChecked(true);
  for (QLineEdit* e : {m_codMatIni, m_codMatFim, m_mostraIni, m_mostraFim, m_codGrupo, m_codSubGrupo, m_local})
    e->clear();
  for (QComboBox* c : {m_grupo, m_subGrupo, m_locais}) materiais::PSelecionaNaLista(c, {});
  m_numeroEtiquetas->setValue(1);
  PLimpaGrid();
  m_matTmp.PLimpa();
}

void TEtqMat::LimparClick()
{
  PLimpaCampos();
  TMessageUtil::PFoco(m_codMatIni);
}

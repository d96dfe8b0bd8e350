#include "registers/parametros/UFrameControleCampos.h"
#include "core/bd/UConexao.h"
#include "core/base/UExcecao.h"
#include "core/controles/UDadosMemoria.h"
#include "core/controles/UFuncoesGrade.h"
#include "core/controles/UGradeDados.h"
#include "core/mensagens/UMessageUtil.h"
#include "params/UCamposobrigatorios.h"
#include "params/UParaDiv.h"
#include "params/UParaDivEmp.h"
#include "params/UParamdav.h"
#include "params/UParametrosBO.h"
#include "registers/parametros/UControleCamposRegras.h"
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QVBoxLayout>

namespace {

struct FccObrigatorio {
  const char* nome;
  const char* legenda;
  const char* rotina;
  const char* campo;
  bool produto;
};

// The boxes in the order their pairs are written.
const FccObrigatorio fcc_obrigatorios[] = {
  {"chkReferencia", "Referência", "PRODUTO", "REFERENCIA", true},
  {"chkReferenciaFabricante", "Referência do fabricante", "PRODUTO", "REFERENCIAFABRICANTE", true},
  {"chkGrupo", "Grupo", "PRODUTO", "GRUPO", true},
  {"chkSubGrupo", "Subgrupo", "PRODUTO", "SUBGRUPO", true},
  {"chkFamilia", "Família", "PRODUTO", "FAMILIA", true},
  {"chkFabricante", "Fabricante", "PRODUTO", "FABRICANTE", true},
  {"chkPrincipalFornecedor", "Principal fornecedor", "PRODUTO", "PRINCIPALFORNECEDOR", true},
  {"chkLimiteCredito", "Limite de crédito", "CLIENTE", "LIMITECREDITO", false},
  {"chkDataNascimento", "Data de nascimento (Pessoa Física)", "CLIENTE", "DATANASCIMENTO", false},
  {"chkRenovarCadastro", "Renovar cadastro", "CLIENTE", "RENOVARCADASTRO", false},
  {"chkTelefone", "Telefone", "CLIENTE", "TELEFONE", false},
  {"chkEmail", "E-mail", "CLIENTE", "EMAIL", false},
  {"chkNomeFantasia", "Nome Fantasia", "CLIENTE", "NOMEFANTASIA", false},
  {"chkStatus", "Status", "CLIENTE", "STATUS", false},
  {"chkRota", "Rota", "CLIENTE", "ROTA", false},
  {"chkSegmento", "Segmento", "CLIENTE", "SEGMENTO", false},
  {"chkVendedor", "Vendedor", "CLIENTE", "VENDEDOR", false},
  {"chkTpoPadraoPrevenda", "Tipo de operação padrão para cálculo de impostos na pré-venda/orçamento ", "CLIENTE",
   "TPOPADRAOPREVENDA", false},
};

const QString fcc_marcador = QStringLiteral("MARCADOR");

TDadosMemoria* fcc_novosUsuarios(QObject* dono)
{
  auto* d = new TDadosMemoria(dono);
  d->adicionaCampo(fcc_marcador, TTipoCampo::ftString, 1);
  d->adicionaCampo(QStringLiteral("USUARIO"), TTipoCampo::ftString, 30);
  d->adicionaCampo(QStringLiteral("ID"), TTipoCampo::ftInteger);
  return d;
}

} // namespace

TFrameControleCampos::TFrameControleCampos(QWidget* pai)
  : QWidget(pai), m_regras(std::make_unique<TControleCamposRegras>(TConexao::get()->getConexao()))
{
  setObjectName(QStringLiteral("FrameControleCampos"));
  m_imagens = FImagensMarcador();

  auto* raiz = new QVBoxLayout(this);
  auto* linhaObrigatorios = new QHBoxLayout();
  raiz->addLayout(linhaObrigatorios);
  auto* produtos = new QGroupBox(QStringLiteral("Produtos (preenchimento obrigatório)"), this);
  produtos->setObjectName(QStringLiteral("gbProdutosObrigatorios"));
  m_grupoClientes = new QGroupBox(QStringLiteral("Clientes (preenchimento obrigatório)"), this);
  m_grupoClientes->setObjectName(QStringLiteral("gbClientesObrigatorios"));
  auto* lProdutos = new QVBoxLayout(produtos);
  auto* lClientes = new QVBoxLayout(m_grupoClientes);
  for (const FccObrigatorio& o : fcc_obrigatorios) {
    auto* caixa = new QCheckBox(QString::fromUtf8(o.legenda), o.produto ? produtos : m_grupoClientes);
    caixa->setObjectName(QString::fromLatin1(o.nome));
    (o.produto ? lProdutos : lClientes)->addWidget(caixa);
    m_obrigatorios.append(caixa);
  }
  lProdutos->addStretch();
  linhaObrigatorios->addWidget(produtos, 1, Qt::AlignTop);
  linhaObrigatorios->addWidget(m_grupoClientes, 1, Qt::AlignTop);
  m_grupo = findChild<QCheckBox*>(QStringLiteral("chkGrupo"));
  m_subGrupo = findChild<QCheckBox*>(QStringLiteral("chkSubGrupo"));
  m_tpoPrevenda = findChild<QCheckBox*>(QStringLiteral("chkTpoPadraoPrevenda"));
  connect(m_grupo, &QCheckBox::toggled, this, &TFrameControleCampos::chkGrupoClick);
  connect(m_subGrupo, &QCheckBox::toggled, this, &TFrameControleCampos::chkSubGrupoClick);

  auto* acesso = new QGroupBox(QStringLiteral(" Controle de Acesso - Alterações "), this);
  acesso->setObjectName(QStringLiteral("gbControleAcesso"));
  auto* lAcesso = new QHBoxLayout(acesso);
  m_rotinas = new QListWidget(acesso);
  m_rotinas->setObjectName(QStringLiteral("lstRotinas"));
  lAcesso->addWidget(m_rotinas, 1);
  m_usuarios = new TGradeDados(acesso);
  m_usuarios->setObjectName(QStringLiteral("grdUsuariosRotinas"));
  m_vazio = fcc_novosUsuarios(this);
  m_usuarios->setDados(m_vazio);
  m_usuarios->adicionaColuna(fcc_marcador, QStringLiteral(" "), 20);
  m_usuarios->adicionaColuna(QStringLiteral("USUARIO"), QStringLiteral("Usuário"), 140);
  m_usuarios->installEventFilter(this);
  lAcesso->addWidget(m_usuarios, 1);
  m_infoComissao = new QPushButton(QStringLiteral("?"), acesso);
  m_infoComissao->setObjectName(QStringLiteral("btnInfoComissao"));
  m_infoComissao->hide();
  lAcesso->addWidget(m_infoComissao, 0, Qt::AlignTop);
  raiz->addWidget(acesso, 1);
  connect(m_rotinas, &QListWidget::currentRowChanged, this, [this] { PMostraUsuarios(); });
  connect(m_usuarios, &QAbstractItemView::doubleClicked, this, [this] { grdUsuariosRotinasDblClick(); });
  connect(m_usuarios->horizontalHeader(), &QHeaderView::sectionClicked, this,
          &TFrameControleCampos::grdUsuariosRotinasTitleClick);
  connect(m_infoComissao, &QPushButton::clicked, this, &TFrameControleCampos::btnInfoComissaoClick);
  m_usuarios->setDesenhoCelula([this](QPainter* p, const QStyleOptionViewItem& opcao, const QModelIndex& indice) {
    return PDesenhaMarcador(p, opcao, indice, m_usuarios, m_imagens);
  });

  auto* linhaConversor = new QHBoxLayout();
  raiz->addLayout(linhaConversor);
  m_conversor = new QCheckBox(QStringLiteral("Utiliza Conversor de Tintas"), this);
  m_conversor->setObjectName(QStringLiteral("ckbConversorTintas"));
  m_ajudaConversor = new QPushButton(QStringLiteral("?"), this);
  m_ajudaConversor->setObjectName(QStringLiteral("btnAjudaConversorTintas"));
  m_ajudaConversor->hide();
  m_fabricantes = new QListWidget(this);
  m_fabricantes->setObjectName(QStringLiteral("clbFabricantesTintas"));
  m_fabricantes->setEnabled(false);
  auto* colunaConversor = new QVBoxLayout();
  colunaConversor->addWidget(m_conversor);
  colunaConversor->addWidget(m_ajudaConversor, 0, Qt::AlignLeft);
  colunaConversor->addStretch();
  linhaConversor->addLayout(colunaConversor);
  linhaConversor->addWidget(m_fabricantes, 1);
  connect(m_conversor, &QCheckBox::clicked, this, &TFrameControleCampos::ckbConversorTintasClick);
  connect(m_ajudaConversor, &QPushButton::clicked, this, &TFrameControleCampos::btnAjudaConversorTintasClick);
}

TFrameControleCampos::~TFrameControleCampos() = default;

void TFrameControleCampos::chkGrupoClick()
{
  if (!m_grupo->isChecked()) m_subGrupo->setChecked(false);
}

void TFrameControleCampos::chkSubGrupoClick()
{
  if (m_subGrupo->isChecked()) m_grupo->setChecked(true);
}

void TFrameControleCampos::PCarregaCampos()
{
  TParametrosBO* parametros = TParametrosBO::get();
  for (int i = 0; i < m_obrigatorios.size(); ++i) {
    QCheckBox* caixa = m_obrigatorios[i];
    if (caixa->isHidden()) continue;
    const auto valor = parametros->getCamposObrigatorios(QString::fromLatin1(fcc_obrigatorios[i].rotina),
                                                         QString::fromLatin1(fcc_obrigatorios[i].campo));
    caixa->setChecked(valor && valor->GetObrigatorio() == 1);
  }

  m_usuarios->setDados(m_vazio);
  qDeleteAll(m_usuariosPorCampo);
  m_usuariosPorCampo.clear();
  m_rotinas->blockSignals(true);
  m_rotinas->clear();
  int linhaUm = -1;
  for (const auto& campo : m_regras->FCamposControlados()) {
    auto* item = new QListWidgetItem(campo.second, m_rotinas);
    item->setData(Qt::UserRole, campo.first);
    if (campo.first == 1) linhaUm = m_rotinas->count() - 1;
    TDadosMemoria* usuarios = fcc_novosUsuarios(this);
    for (const TUsuarioCampo& u : m_regras->FUsuariosDoCampo(campo.first))
      usuarios->adiciona({{fcc_marcador, u.marcador}, {QStringLiteral("USUARIO"), u.usuario}, {QStringLiteral("ID"), u.id}});
    m_usuariosPorCampo.insert(campo.first, usuarios);
  }
  m_rotinas->setCurrentRow(linhaUm);
  m_rotinas->blockSignals(false);
  PMostraUsuarios();
}

void TFrameControleCampos::PMostraUsuarios()
{
  TDadosMemoria* dados = m_usuariosPorCampo.value(campoAtual(), nullptr);
  m_usuarios->setDados(dados ? dados : m_vazio);
  if (dados && !dados->IsEmpty()) m_usuarios->setRegistroAtual(0);
}

int TFrameControleCampos::campoAtual() const
{
  const QListWidgetItem* item = m_rotinas->currentItem();
  return item ? item->data(Qt::UserRole).toInt() : -1;
}

TDadosMemoria* TFrameControleCampos::usuariosAtuais() const
{
  return m_usuarios->dados();
}

void TFrameControleCampos::PCarregaRestante(const QString& filial)
{
  TParametrosBO* parametros = TParametrosBO::get();
  bool usaImpostosPrevenda = false;
  if (TParaDivEmp::GetCampoInteger(parametros->getParaDivEmp(filial, QStringLiteral("UTILIZADAV")).get()) == 1) {
    const auto dav = parametros->getParamDav(filial);
    usaImpostosPrevenda = dav && dav->GetUsaCalculoImpostosNaPrevenda() == 1;
  }
  if (!usaImpostosPrevenda && !m_tpoPrevenda->isHidden()) {
    m_tpoPrevenda->setChecked(false);
    // The customers' group closes up over the hidden box, and the tab over
    // the narrower group even while it is not the tab shown.
    m_tpoPrevenda->hide();
    m_grupoClientes->updateGeometry();
  }

  m_impedimentos = m_regras->FImpedimentosConversor(filial);
  m_ajudaConversor->setVisible(!m_impedimentos.isEmpty());
  if (!m_impedimentos.isEmpty()) {
    m_conversor->setEnabled(false);
    m_fabricantes->setEnabled(false);
    return;
  }
  const auto chave = parametros->getParaDiv(QStringLiteral("UTILIZACONVERSORTINTAS"));
  if (chave && chave->GetCampoInteger() == 1) {
    m_conversor->setChecked(true);
    m_fabricantes->setEnabled(true);
    PCarregaFabricantes();
  } else {
    m_fabricantes->setEnabled(false);
    m_conversor->setChecked(false);
  }
}

void TFrameControleCampos::PCarregaFabricantes()
{
  const auto fabricantes = m_regras->FFabricantes();
  if (fabricantes.isEmpty()) return;
  m_fabricantes->clear();
  for (const auto& f : fabricantes) {
    auto* item = new QListWidgetItem(f.first, m_fabricantes);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(f.second ? Qt::Checked : Qt::Unchecked);
  }
}

void TFrameControleCampos::ckbConversorTintasClick()
{
  if (m_conversor->isChecked()) {
    m_fabricantes->setEnabled(true);
    try {
      PCarregaFabricantes();
    } catch (const EErro& e) {
      TMessageUtil::FErro(e.mensagem());
    }
  } else {
    m_fabricantes->setEnabled(false);
    m_fabricantes->clear();
  }
}

void TFrameControleCampos::btnAjudaConversorTintasClick()
{
  QString texto = QStringLiteral("Não é possível utilizar 'Conversor de Tintas' com a seguinte configuração:\r");
  for (const QString& motivo : m_impedimentos) texto += QStringLiteral("\r") + motivo;
  TMessageUtil::FInformacao(texto);
}

void TFrameControleCampos::btnInfoComissaoClick()
{
  TMessageUtil::FInformacao(QStringLiteral(
    "Somente os usuários selecionados possuem acesso de \"alteração\" na rotina selecionada.\r"
    "Se nenhum usuário for selecionado, todos possuem o acesso de \"alteração\""));
}

void TFrameControleCampos::grdUsuariosRotinasDblClick()
{
  if (m_usuarios->dados() == m_vazio) return;
  PMarcaPrimeiroCampo(m_usuarios, m_usuarios->dados());
  m_usuarios->repinta();
}

void TFrameControleCampos::grdUsuariosRotinasTitleClick(int coluna)
{
  POrdenaColunaGrid(m_usuarios, coluna);
}

bool TFrameControleCampos::eventFilter(QObject* alvo, QEvent* evento)
{
  if (alvo == m_usuarios && evento->type() == QEvent::KeyPress) {
    auto* tecla = static_cast<QKeyEvent*>(evento);
    if (tecla->key() == Qt::Key_Delete && (tecla->modifiers() & Qt::ControlModifier)) return true;
    if (tecla->key() == Qt::Key_Space) {
      grdUsuariosRotinasDblClick();
      return true;
    }
  }
  return QWidget::eventFilter(alvo, evento);
}

void TFrameControleCampos::PGravaCampos()
{
  TParametrosBO* parametros = TParametrosBO::get();
  for (int i = 0; i < m_obrigatorios.size(); ++i) {
    if (m_obrigatorios[i] == m_tpoPrevenda && m_tpoPrevenda->isHidden()) continue;
    parametros->setCamposObrigatorios(QString::fromLatin1(fcc_obrigatorios[i].rotina),
                                      QString::fromLatin1(fcc_obrigatorios[i].campo),
                                      m_obrigatorios[i]->isChecked() ? 1 : 0);
  }

  const TDadosMemoria* atuais = m_usuarios->dados();
  if (m_rotinas->count() == 0 || atuais == m_vazio || atuais->IsEmpty()) return;
  QList<TUsuarioCampo> permissoes;
  for (int l = 0; l < m_rotinas->count(); ++l) {
    const int id = m_rotinas->item(l)->data(Qt::UserRole).toInt();
    const TDadosMemoria* usuarios = m_usuariosPorCampo.value(id, nullptr);
    if (!usuarios) continue;
    for (int r = 0; r < usuarios->RecordCount(); ++r)
      permissoes.append({usuarios->valor(r, fcc_marcador).toString(), usuarios->valor(r, QStringLiteral("USUARIO")).toString(), id});
  }
  m_regras->PGravarPermissoes(permissoes);
}

void TFrameControleCampos::PGravaConversor()
{
  TParametrosBO::get()->setParaDiv(QStringLiteral("UTILIZACONVERSORTINTAS"), QStringLiteral("I"),
                                   m_conversor->isChecked() ? 1 : 0);
  if (!m_conversor->isChecked()) return;
  QList<QPair<QString, bool>> fabricantes;
  for (int i = 0; i < m_fabricantes->count(); ++i)
    fabricantes.append({m_fabricantes->item(i)->text(), m_fabricantes->item(i)->checkState() == Qt::Checked});
  m_regras->PGravarFabricantes(fabricantes);
}

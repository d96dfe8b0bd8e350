/*
 * Edits the label settings of one field and hands them either to a receiver or to the database.
 * The caller first sets the code, field and options; the first showEvent then fills the controls
 * from the pending settings or from the stored row. On Ok the screen is validated, gathered into
 * one TConfigEtiquetaCampo and delivered by the same path it was read from. The coding is a string
 * of twelve characters whose positions stand for the digits 0 to 9, the comma and the minus sign,
 * one edit box each.
 */
#include "reporting/labels/UFConfigCampoEtiqueta.h"

#include "core/base/UExcecao.h"
#include "core/bd/UConsulta.h"
#include "core/mensagens/UMessageUtil.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

TFConfigCampoEtiqueta::TFConfigCampoEtiqueta(QWidget* pai) : TFrmBasico(pai)
{
  setObjectName(QStringLiteral("FConfigCampoEtiqueta"));
  setWindowTitle(QStringLiteral("Configurações do Campo "));
  auto* raiz = new QVBoxLayout(this);
  auto* form = new QFormLayout;
  edCampo = new QLineEdit(this);
  edCampo->setObjectName(QStringLiteral("edCampo"));
  edCampo->setReadOnly(true);
  edCampo->setFocusPolicy(Qt::NoFocus);
  form->addRow(QStringLiteral("Campo"), edCampo);
  edRotulo = new QLineEdit(this);
  edRotulo->setObjectName(QStringLiteral("edRotulo"));
  edRotulo->setMaxLength(20);
  form->addRow(QStringLiteral("Rótulo"), edRotulo);
  seTamanhoFonte = new QSpinBox(this);
  seTamanhoFonte->setObjectName(QStringLiteral("seTamanhoFonte"));
  // The value 10 set below stays on screen when the field has no settings yet or its stored size
  // is under 3.
  seTamanhoFonte->setRange(3, 100);
  seTamanhoFonte->setValue(10);
  form->addRow(QStringLiteral("Tamanho da Fonte"), seTamanhoFonte);
  cbAlinhamento = new QComboBox(this);
  cbAlinhamento->setObjectName(QStringLiteral("cbAlinhamento"));
  // The item order is part of the logic: PMostraCampo and FCampoTela map index 0 to "E", 1 to "D"
  // and 2 to "C".
  cbAlinhamento->addItems({QStringLiteral("À Esquerda"), QStringLiteral("À Direita"), QStringLiteral("Centralizado")});
  form->addRow(QStringLiteral("Alinhamento"), cbAlinhamento);
  edMascara = new QLineEdit(this);
  edMascara->setObjectName(QStringLiteral("edMascara"));
  edMascara->setMaxLength(20);
  form->addRow(QStringLiteral("Máscara"), edMascara);
  lbExemploMascara = new QLabel(QStringLiteral("Exemplo de mascara para CEP ##.###-###"), this);
  lbExemploMascara->setObjectName(QStringLiteral("lbExemploMascara"));
  lbExemploMascara->hide();
  form->addRow(QString(), lbExemploMascara);
  EspSuperior = new QDoubleSpinBox(this);
  EspSuperior->setObjectName(QStringLiteral("EspSuperior"));
  EspSuperior->setDecimals(2);
  EspSuperior->setRange(0, 999.99);
  form->addRow(QStringLiteral("Espaço Superior"), EspSuperior);
  raiz->addLayout(form);

  auto* marcas = new QHBoxLayout;
  chbxQuebraLinha = new QCheckBox(QStringLiteral("Não Quebra Linha"), this);
  chbxQuebraLinha->setObjectName(QStringLiteral("chbxQuebraLinha"));
  chbxQuebraLinha->hide();
  chbxNegrito = new QCheckBox(QStringLiteral("Negrito"), this);
  chbxNegrito->setObjectName(QStringLiteral("chbxNegrito"));
  chbxitalico = new QCheckBox(QStringLiteral("Itálico"), this);
  chbxitalico->setObjectName(QStringLiteral("chbxitalico"));
  marcas->addWidget(chbxQuebraLinha);
  marcas->addWidget(chbxNegrito);
  marcas->addWidget(chbxitalico);
  raiz->addLayout(marcas);

  gbCodificacao = new QGroupBox(QStringLiteral("Codificação"), this);
  gbCodificacao->setObjectName(QStringLiteral("gbCodificacao"));
  auto* grade = new QGridLayout(gbCodificacao);
  // Six boxes fit in a row, each under its label. For i = 7 the label goes to row 2, column 1 and
  // the box to row 3, column 1; row 4 is left for the buttons.
  for (int i = 0; i < 12; ++i) {
    const QString rotulo = i < 10 ? QString::number(i)
                           : i == 10 ? QStringLiteral("Virgula(,)")
                                     : QStringLiteral("Negativo(-)");
    CL[i] = new QLineEdit(gbCodificacao);
    CL[i]->setObjectName(QStringLiteral("CL%1").arg(i));
    CL[i]->setMaxLength(1);
    grade->addWidget(new QLabel(rotulo, gbCodificacao), (i / 6) * 2, i % 6);
    grade->addWidget(CL[i], (i / 6) * 2 + 1, i % 6);
  }
  btOkCodificacao = new QPushButton(QStringLiteral("Confirma Codigo"), gbCodificacao);
  btOkCodificacao->setObjectName(QStringLiteral("btOkCodificacao"));
  btLimpaCodificacao = new QPushButton(QStringLiteral("Limpar"), gbCodificacao);
  btLimpaCodificacao->setObjectName(QStringLiteral("btLimpaCodificacao"));
  grade->addWidget(btOkCodificacao, 4, 0, 1, 3);
  grade->addWidget(btLimpaCodificacao, 4, 3, 1, 3);
  gbCodificacao->hide();
  raiz->addWidget(gbCodificacao);

  auto* botoes = new QHBoxLayout;
  BtOk = new QPushButton(QStringLiteral("&Ok"), this);
  BtOk->setObjectName(QStringLiteral("BtOk"));
  BtCancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
  BtCancelar->setObjectName(QStringLiteral("BtCancelar"));
  // Push buttons in a dialog are auto-default unless told otherwise, and Enter in an edit box
  // would then press one of them.
  for (QPushButton* b : {BtOk, BtCancelar, btOkCodificacao, btLimpaCodificacao}) b->setAutoDefault(false);
  botoes->addStretch();
  botoes->addWidget(BtOk);
  botoes->addWidget(BtCancelar);
  raiz->addLayout(botoes);

  connect(BtOk, &QPushButton::clicked, this, &TFConfigCampoEtiqueta::POk);
  connect(BtCancelar, &QPushButton::clicked, this, &QDialog::reject);
  connect(btOkCodificacao, &QPushButton::clicked, this, &TFConfigCampoEtiqueta::PConfirmaCodificacao);
  connect(btLimpaCodificacao, &QPushButton::clicked, this, &TFConfigCampoEtiqueta::PLimpaCodificacao);
}

// The trimmed name is the key used both to look up the settings and to store them.
void TFConfigCampoEtiqueta::setCampo(const QString& campo)
{
  m_campo = campo.trimmed();
  edCampo->setText(m_campo);
  setWindowTitle(QStringLiteral("Configurações do Campo ") + m_campo);
}

void TFConfigCampoEtiqueta::setMostraQuebraLinha(bool v) { chbxQuebraLinha->setVisible(v); }
void TFConfigCampoEtiqueta::setMostraExemploMascara(bool v) { lbExemploMascara->setVisible(v); }

// The flag does more than show the group: it also decides whether POk validates the coding and
// whether FCampoTela keeps it.
void TFConfigCampoEtiqueta::setCampoNumerico(bool v)
{
  m_numerico = v;
  gbCodificacao->setVisible(v);
}

// Pending mode takes effect only while the layout code is empty; with a code set, the window still
// uses the database.
void TFConfigCampoEtiqueta::setPendente(std::optional<TConfigEtiquetaCampo> atual,
                                        std::function<void(const TConfigEtiquetaCampo&)> receptor)
{
  m_pendente = true;
  m_atualPendente = std::move(atual);
  m_receptor = std::move(receptor);
}

// Looks the column up in Firebird's system tables. "Produto.Preco" has its dot at p = 7 and is
// searched as table PRODUTO, column PRECO, since unquoted names are stored in upper case. A name
// without a dot or without a table part, or an unknown column, counts as not numeric.
bool TFConfigCampoEtiqueta::FCampoNumerico(TConexaoBanco* cn, const QString& campo)
{
  const int p = campo.indexOf(QLatin1Char('.'));
  if (p <= 0) return false;
  TConsulta q(cn);
  q.setSQL(QStringLiteral("SELECT F.RDB$FIELD_TYPE FROM RDB$RELATION_FIELDS R JOIN RDB$FIELDS F ON "
                          "(F.RDB$FIELD_NAME = R.RDB$FIELD_SOURCE) WHERE R.RDB$RELATION_NAME = :PTABELA AND "
                          "R.RDB$FIELD_NAME = :PCOLUNA"));
  q.ParamByName("PTABELA").setAsString(campo.left(p).trimmed().toUpper());
  q.ParamByName("PCOLUNA").setAsString(campo.mid(p + 1).trimmed().toUpper());
  q.Open();
  if (q.IsEmpty()) return false;
  // SMALLINT, INTEGER, BIGINT, FLOAT, DOUBLE PRECISION.
  const int tipo = q.Fields(0).AsInteger();
  // NUMERIC and DECIMAL columns kept as scaled integers or doubles carry these same type codes, so
  // they count as numeric too.
  return tipo == 7 || tipo == 8 || tipo == 16 || tipo == 10 || tipo == 27;
}

void TFConfigCampoEtiqueta::showEvent(QShowEvent* e)
{
  // A window can get several show events; loading once keeps a later one from overwriting what the
  // user has typed.
  if (!m_carregado) {
    m_carregado = true;
    std::optional<TConfigEtiquetaCampo> c;
    if (m_pendente && m_codEtiq.isEmpty())
      c = m_atualPendente;
    else
      c = TConfigEtiquetaDao::FLeCampo(conexao(), m_codEtiq, m_campo);
    // With no settings found, the controls keep the constructor's defaults.
    if (c) PMostraCampo(*c);
    if (!m_numerico) adjustSize();
  }
  TFrmBasico::showEvent(e);
}

void TFConfigCampoEtiqueta::PMostraCampo(const TConfigEtiquetaCampo& c)
{
  edRotulo->setText(c.Rotulo.trimmed());
  // A new TConfigEtiquetaCampo has size 0, which is below the control's minimum; skipping it keeps
  // 10 instead of forcing 3.
  if (c.TamanhoFonte >= 3) seTamanhoFonte->setValue(c.TamanhoFonte);
  const QString a = c.Alinhamento.trimmed().toUpper();
  // Any value other than "C" or "D", blank included, shows as left aligned.
  cbAlinhamento->setCurrentIndex(a == QLatin1String("C") ? 2 : a == QLatin1String("D") ? 1 : 0);
  edMascara->setText(c.Mascara.trimmed());
  EspSuperior->setValue(c.EspSuperior);
  chbxQuebraLinha->setChecked(c.NaoQuebraLinha == QLatin1String("S"));
  chbxNegrito->setChecked(c.Negrito == QLatin1String("S"));
  chbxitalico->setChecked(c.Italico == QLatin1String("S"));
  // A coding of any other length leaves the boxes empty. Remembering the loaded one as confirmed
  // means that confirming it unchanged shows no message.
  if (c.Codificacao.size() == 12) {
    for (int i = 0; i < 12; ++i) CL[i]->setText(c.Codificacao.mid(i, 1));
    m_codificacaoConfirmada = c.Codificacao;
  }
}

// Empty boxes add nothing, so the result has twelve characters only when every box is filled.
// FCampoTela relies on that length.
QString TFConfigCampoEtiqueta::codificacaoTela() const
{
  QString r;
  for (QLineEdit* e : CL) r += e->text().left(1);
  return r;
}

// Accepts either twelve empty boxes, meaning no coding, or twelve filled boxes that all differ.
// With "A", "B", "A" in the first three, i = 2 matches j = 0 and the alert points to the third
// box. Nothing is trimmed, so a space counts as a character.
bool TFConfigCampoEtiqueta::FValidaCodificacao()
{
  bool todosBrancos = true;
  for (QLineEdit* e : CL)
    if (!e->text().isEmpty()) todosBrancos = false;
  if (todosBrancos) return true;
  for (int i = 0; i < 12; ++i) {
    if (CL[i]->text().isEmpty()) {
      TMessageUtil::FAlerta(QStringLiteral("Valor Inválido.\rValor da codificação em branco."), CL[i]);
      return false;
    }
    for (int j = 0; j < i; ++j)
      if (CL[j]->text() == CL[i]->text()) {
        TMessageUtil::FAlerta(QStringLiteral("Valor Inválido.\rValor repetido para a codificação."), CL[i]);
        return false;
      }
  }
  return true;
}

// Confirming stores nothing: it validates and remembers the text so that the message appears once
// per change. Ok reads the boxes themselves, whether or not they were confirmed.
void TFConfigCampoEtiqueta::PConfirmaCodificacao()
{
  if (!FValidaCodificacao()) return;
  const QString atual = codificacaoTela();
  if (atual != m_codificacaoConfirmada) {
    m_codificacaoConfirmada = atual;
    TMessageUtil::FAlerta(QStringLiteral("Codificação confirmada."));
  }
}

// Only the boxes are emptied; a stored coding is removed when Ok is pressed afterwards.
void TFConfigCampoEtiqueta::PLimpaCodificacao()
{
  for (QLineEdit* e : CL) e->clear();
}

TConfigEtiquetaCampo TFConfigCampoEtiqueta::FCampoTela() const
{
  TConfigEtiquetaCampo c;
  c.CodEtiq = m_codEtiq;
  c.Campo = m_campo;
  c.Rotulo = edRotulo->text();
  c.TamanhoFonte = seTamanhoFonte->value();
  c.Alinhamento = cbAlinhamento->currentIndex() == 2   ? QStringLiteral("C")
                  : cbAlinhamento->currentIndex() == 1 ? QStringLiteral("D")
                                                       : QStringLiteral("E");
  c.Mascara = edMascara->text();
  c.EspSuperior = EspSuperior->value();
  c.NaoQuebraLinha = chbxQuebraLinha->isChecked() ? QStringLiteral("S") : QStringLiteral("N");
  c.Negrito = chbxNegrito->isChecked() ? QStringLiteral("S") : QStringLiteral("N");
  c.Italico = chbxitalico->isChecked() ? QStringLiteral("S") : QStringLiteral("N");
  const QString cod = codificacaoTela();
  // A field that is not numeric drops any coding loaded into the hidden boxes, and an incomplete
  // one is never kept.
  c.Codificacao = m_numerico && cod.size() == 12 ? cod : QString();
  return c;
}

void TFConfigCampoEtiqueta::POk()
{
  // The boxes are hidden for other fields, so an alert about them would point to something the
  // user cannot see.
  if (m_numerico && !FValidaCodificacao()) return;
  const TConfigEtiquetaCampo c = FCampoTela();
  // This is the same test as in showEvent, so settings return to the place they were read from.
  if (m_pendente && m_codEtiq.isEmpty()) {
    if (m_receptor) m_receptor(c);
    accept();
    return;
  }
  try {
    TConfigEtiquetaBO::PGravaCampo(conexao(), c);
  } catch (const EErro& e) {
    TMessageUtil::FAlerta(QStringLiteral("Ocorreu um erro durante a gravação das configurações do campo:\r") +
                          e.mensagem());
    // After a failed write the window stays open with the typed values, and the user can try again
    // or cancel; accept is reached only once the write has succeeded.
    return;
  }
  accept();
}

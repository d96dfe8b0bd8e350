/*
 * Keeps an account code edit and its lookup list in step, and checks the code when the user leaves
 * the edit with Enter. Text changes move the list through a signal, while a choice in the list is
 * copied back by PCopiaEscolhida. The event filter on both widgets decides when to validate, copy
 * or open the list. Validation looks only at the loaded items, so PCarrega has to run first.
 */
#include "registers/pesquisaconta/UCampoContaContabil.h"
#include "core/bd/UConsulta.h"
#include "core/controles/UComboLookup.h"
#include "core/controles/UFrmBasico.h"
#include "core/controles/UFuncoesForm.h"
#include "core/mensagens/UMessageUtil.h"
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QValidator>

namespace {
// Upper case as the user types.
class TValidadorMaiusculas : public QValidator {
public:
  using QValidator::QValidator;
  State validate(QString& texto, int&) const override
  {
    // The text is rewritten through the reference and accepted whatever it holds, so typing is
    // never blocked; unknown codes are left to FValidaConta.
    texto = texto.toUpper();
    return Acceptable;
  }
};
} // namespace

TCampoContaContabil::TCampoContaContabil(QLineEdit* edit, TComboLookup* lista, QObject* dono)
  : QObject(dono), m_edit(edit), m_lista(lista)
{
  m_edit->setMaxLength(20);
  m_edit->setValidator(new TValidadorMaiusculas(m_edit));
  m_edit->installEventFilter(this);
  m_lista->installEventFilter(this);
  // textChanged also fires for setText and clear, so the list follows changes made by code as
  // well.
  connect(m_edit, &QLineEdit::textChanged, this, [this](const QString& texto) {
    const QString codigo = texto.trimmed();
    m_lista->setKeyValue(codigo.isEmpty() ? QVariant() : QVariant(codigo));
  });
  // activated fires only for a user's choice, so the setKeyValue calls here do not echo back into
  // the edit.
  connect(m_lista, qOverload<int>(&QComboBox::activated), this, [this] { PCopiaEscolhida(); });
}

void TCampoContaContabil::PCarrega(TConsulta& consulta)
{
  m_lista->clear();
  for (consulta.First(); !consulta.Eof(); consulta.Next()) {
    const QString codigo = consulta.FieldByName(QStringLiteral("CONTAANAL")).AsString().trimmed();
    const QString descricao = consulta.FieldByName(QStringLiteral("DESCRICAO")).AsString().trimmed();
    m_lista->adicionaItem(descricao + QStringLiteral(" - ") + codigo, codigo);
  }
  // Refilling the list leaves the edit's text alone, so no textChanged comes and the key must be
  // set again by hand.
  const QString codigo = m_edit->text().trimmed();
  m_lista->setKeyValue(codigo.isEmpty() ? QVariant() : QVariant(codigo));
}

bool TCampoContaContabil::FValidaConta()
{
  const QString codigo = m_edit->text().trimmed();
  if (codigo.isEmpty()) return true;
  if (m_lista->findData(codigo) >= 0) {
    m_lista->setKeyValue(codigo);
    return true;
  }
  TMessageUtil::FAlerta(QStringLiteral("Conta contábil não encontrada."));
  m_edit->clear();
  m_edit->setFocus();
  return false;
}

void TCampoContaContabil::PCopiaEscolhida()
{
  // With nothing chosen the typed code stays as it is.
  const QVariant chave = m_lista->KeyValue();
  if (!chave.isNull()) m_edit->setText(chave.toString());
}

// Enter being handled by the keyboard window the edit belongs to.
bool TCampoContaContabil::FEnterNaJanela() const
{
  for (QWidget* w = m_edit; w; w = w->parentWidget())
    if (const auto* janela = qobject_cast<const TFrmBasico*>(w)) return janela->FUltimaTeclaEnter();
  return false;
}

bool TCampoContaContabil::eventFilter(QObject* alvo, QEvent* evento)
{
  if (alvo == m_edit) {
    if (evento->type() == QEvent::KeyPress) {
      // A host that is no keyboard window leaves Enter to the edit: it moves on.
      const int tecla = static_cast<QKeyEvent*>(evento)->key();
      if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
        // Set before the focus moves, because FocusOut arrives during PMoveFoco and clears the
        // flag as it validates. A flag still set afterwards means that no FocusOut came.
        m_saindoComEnter = true;
        PMoveFoco(m_edit->window(), true);
        if (m_saindoComEnter) { // the focus stayed: check anyway
          m_saindoComEnter = false;
          FValidaConta();
        }
        return true;
      }
    } else if (evento->type() == QEvent::FocusOut) {
      const bool enter = m_saindoComEnter || FEnterNaJanela();
      // Cleared before validating, since the warning and setFocus can bring further focus events.
      // Leaving by Tab or mouse normally skips the check.
      m_saindoComEnter = false;
      if (enter) FValidaConta();
    }
  } else if (alvo == m_lista) {
    // Back from its own drop-down the list is not entered anew.
    if (evento->type() == QEvent::FocusIn && AbreListaVazia && m_edit->text().trimmed().isEmpty() &&
        static_cast<QFocusEvent*>(evento)->reason() != Qt::PopupFocusReason)
      m_lista->showPopup();
    else if (evento->type() == QEvent::FocusOut && EscreveAoSairDaLista &&
             static_cast<QFocusEvent*>(evento)->reason() != Qt::PopupFocusReason)
      PCopiaEscolhida();
  }
  return QObject::eventFilter(alvo, evento);
}

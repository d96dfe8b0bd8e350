#pragma once
// One account field of the account pickers: an edit holding the structured
// code (upper case, at most 20 characters) beside a lookup list of the
// accounts keyed by the structured code, kept in step with each other.
#include <QObject>
#include <QString>

class QLineEdit;
class TComboLookup;
class TConsulta;

class TCampoContaContabil : public QObject {
  Q_OBJECT
public:
  TCampoContaContabil(QLineEdit* edit, TComboLookup* lista, QObject* dono);

  QLineEdit* edit() const { return m_edit; }
  TComboLookup* lista() const { return m_lista; }

  // Fills the list from an open query with the columns CONTAANAL and
  // DESCRICAO (all of its rows), then points it at the edit's code.
  void PCarrega(TConsulta& consulta);
  // True when the edit is empty or its code is in the list (the list then
  // shows that account); otherwise warns, clears the edit and focuses it.
  bool FValidaConta();
  // Writes the code of the account chosen in the list into the edit.
  void PCopiaEscolhida();

  // Behaviour of the two-account frame: the list writes its choice into the
  // edit when left, and drops down when entered with the edit empty.
  bool EscreveAoSairDaLista = false;
  bool AbreListaVazia = false;

protected:
  bool eventFilter(QObject* alvo, QEvent* evento) override;

private:
  bool FEnterNaJanela() const;

  QLineEdit* m_edit;
  TComboLookup* m_lista;
  bool m_saindoComEnter = false;
};

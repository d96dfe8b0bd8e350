#pragma once
// Keeping a secondary database in step with this one for the operation types.
// When the classic database's server name differs from the database of the
// CnOrvalis connection, the register works with a secondary database: its
// button "E&xportar" is shown and the copy of CDOPERC there (`CdOpercRemoto`)
// lives on CnOrvalis. Then every stored inclusion or alteration is copied
// there, every deletion deleted there, and "E&xportar" copies the type on
// screen on demand. Whether the button is shown is the window's record of it,
// fixed when the window is created.
//
// The secondary work runs after the local change is committed and never
// undoes it: a failure shows its warning and rolls back the secondary
// transaction only. The copy writes the columns both tables have (names
// compared without case); columns only the secondary table has keep their
// values, and a new row gets their defaults there. Codes and values always
// travel as parameters.
#include <QObject>
#include <QString>

class TCadTipoOP;
class TConexaoBanco;

class TCopiaTipoOP : public QObject {
  Q_OBJECT
public:
  // Decides whether a secondary database is in use (shows the button and
  // binds the secondary dataset) and wires the button.
  explicit TCopiaTipoOP(TCadTipoOP& janela);

  // The secondary connection; null when no secondary database is in use.
  TConexaoBanco* conexaoRemota() const { return m_remota; }
  bool usaBancoSecundario() const;

  // Copies the type whose code is in the code field.
  void btExportarClick();
  // Copies one type to the secondary database (insert or update).
  void PCopiaCdOperc(const QString& codigo);
  // Deletes one type from the secondary database, once it is gone here.
  void PApagaCdOpercRemoto(const QString& codigo);

  // The classic database's server name: its "SERVER NAME", or when that is
  // blank the "SERVER NAME" of the alias "Orvalis".
  static QString FNomeServidor(TConexaoBanco* bde);

private:
  void copia(const QString& codigo);
  void apaga(const QString& codigo);

  TCadTipoOP& m_janela;
  TConexaoBanco* m_remota = nullptr;
};

// The window's hooks: creation, after a stored inclusion or alteration, after
// a deletion (each does nothing when the window has no copier).
void PPreparaCopiaTipoOP(TCadTipoOP& janela);
void PCopiaCdOperc(TCadTipoOP& janela, const QString& codigo);
void PApagaCdOpercRemoto(TCadTipoOP& janela, const QString& codigo);

#pragma once
// Modal windows run as the program runs them: their own QDialog::exec(),
// which frees a window that deletes itself on closing once it returns.
// Each window, once shown, is closed by the user through one of its buttons
// ("Sair", "Cancelar"...), pressed only when visible and enabled; a window
// that frees itself while its caller still owns it ends the process there,
// as it ends the program.
#include <QString>
#include <QStringList>
#include <functional>

class QDialog;

namespace teste {

class TModaisReais {
public:
  // For each modal window shown: what the user does in it before closing
  // (may open further modal windows; may be empty) and the object name of
  // the button that closes it (empty: the window has none to find, and the
  // test fails).
  struct TAcao {
    std::function<void(QDialog*)> antes;
    QString botaoFechar;
  };
  using TRoteiro = std::function<TAcao(QDialog*)>;

  // Installs itself as the executor of modal windows until destroyed.
  explicit TModaisReais(TRoteiro roteiro);
  ~TModaisReais();
  TModaisReais(const TModaisReais&) = delete;
  TModaisReais& operator=(const TModaisReais&) = delete;

  // The object names of the windows shown, in order.
  QStringList mostradas() const { return m_mostradas; }

private:
  int executa(QDialog* d);
  TRoteiro m_roteiro;
  QStringList m_mostradas;
};

}  // namespace teste
